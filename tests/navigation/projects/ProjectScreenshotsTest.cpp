/*
 * Drives the project list and the creation steps with typed keys and direct calls, and saves a
 * picture of the window at each stage, once per language. Each test builds its screen over the
 * fixture's root widget, adds the white band, shows the root and then calls Shot, which lets
 * pending work run before it saves. The test parameter sets both the language and the file suffix,
 * so the two runs write separate files.
 */
#include "navigation/projects/ProjectScreenFixture.h"

#include "core/serialization/SerialisationManager.h"
#include "navigation/projects/CreateProjectButton.h"
#include "navigation/projects/ProjectActions.h"
#include "navigation/projects/ProjectCreationScreen.h"
#include "navigation/projects/ProjectFilter.h"
#include "navigation/projects/ProjectItem.h"
#include "navigation/projects/ProjectsDisplay.h"
#include "navigation/projects/ProjectsScreen.h"
#include "ui/InputFieldPlus.h"

#include <QPainter>

using namespace VEXO;
using namespace VEXO::Navigation;

namespace {

// Grabs every project screen at 1366 x 768 in both languages, for a person to look at (set
// VEXO_SCREENSHOT_DIR to keep them). Each grab must at least be the canvas' size.
class ProjectScreenshotsTest : public Testing::ProjectScreenTest,
                               public ::testing::WithParamInterface<GameManager::Language> {
protected:
    void SetUp() override
    {
        ProjectScreenTest::SetUp();
        // The language is set before a test builds its screen, so the screen's texts are made in
        // that language from the start.
        SetLanguage(GetParam());
        suffix = GetParam() == GameManager::Language::FRENCH ? QStringLiteral("-fr.png") : QStringLiteral("-en.png");
    }
    // The chrome's top bar is drawn by another screen; a plain band stands in for it.
    void AddTopBand()
    {
        auto* band = new QWidget(root.get());
        band->setObjectName(QStringLiteral("TopBand"));
        band->setGeometry(0, 0, 1366, 72);
        band->setAttribute(Qt::WA_StyledBackground);
        // The rule is tied to the object name set above; with another name the band would stay
        // unstyled.
        band->setStyleSheet(QStringLiteral("#TopBand { background: white; border-bottom: 1px solid #e2e2e8; }"));
        // Puts the band above the siblings that exist by now, so a test creates its screen before
        // it calls AddTopBand.
        band->raise();
        band->show();
    }
    QString Shot(const char* name)
    {
        // Events run on both sides of Step: first what the last input posted, then what the steps
        // themselves posted, such as repaints.
        QCoreApplication::processEvents();
        Step(4);
        QCoreApplication::processEvents();
        const QString path = SaveShot(*root, QLatin1String(name) + suffix);
        // Reading the file back tests the write too: a missing or unreadable file loads as a null
        // image of size 0 x 0.
        EXPECT_EQ(QImage(path).size(), QSize(1366, 768)) << path.toStdString();
        return path;
    }
    QString suffix;
};

TEST_P(ProjectScreenshotsTest, ProjectList)
{
    auto crabe = MakeProject(QStringLiteral("Le crabe qui voulait voler"), Type::SHORT, Format::COMIC_STRIP);
    MakeProject(QStringLiteral("Zoo"), Type::LONG, Format::BD_STRIP);
    // An unbroken run of wide letters shows how a card copes with a name that has no space to wrap
    // at.
    MakeProject(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), Type::FREE, Format::FREE);
    MakeProject(QStringLiteral("Abeilles"), Type::DISCOVER, Format::YON_KOMA);
    MakeProject(QStringLiteral("Expédition"), Type::EXPLORE, Format::WAFFLE);
    MakeProject(QStringLiteral("Sans format"), Type::NONE, Format::NONE);
    // A cover: a sky over a hill.
    QImage cover(256, 160, QImage::Format_ARGB32);
    {
        QPainter p(&cover);
        p.fillRect(cover.rect(), QColor(120, 190, 240));
        p.setBrush(QColor(90, 170, 90));
        p.setPen(Qt::NoPen);
        // The centre lies 60 pixels below the 160 pixel high image. With a vertical radius of 110
        // the top is at 220 - 110 = 110, so only a cap 50 pixels high shows as the hill.
        p.drawEllipse(QPoint(128, 220), 200, 110);
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QPoint(200, 40), 22, 22);
    }
    ASSERT_TRUE(ProjectActions::SaveCover(*projects, *crabe, cover));
    projects->UpdateAvailableProjects();

    auto* screen = new ProjectsScreen(root.get());
    screen->setGeometry(root->rect());
    AddTopBand();
    root->show();
    screen->Display()->FocusProject(screen->Display()->ShownCards().front());
    Shot("projects-list");

    QTest::keyClicks(screen->Filter()->Input(), QStringLiteral("ab"));
    Shot("projects-filtered");
    // Typed keys add to what the field holds; without this the next filter would read "abnothing
    // like it".
    screen->Filter()->Input()->clear();
    QTest::keyClicks(screen->Filter()->Input(), QStringLiteral("nothing like it"));
    Shot("projects-no-results");
    screen->Filter()->Input()->clear();

    ProjectItem* card = screen->Display()->ShownCards()[1];
    card->Edit();
    Shot("projects-cover-edit");
}

TEST_P(ProjectScreenshotsTest, EmptyProjectList)
{
    auto* screen = new ProjectsScreen(root.get());
    screen->setGeometry(root->rect());
    AddTopBand();
    root->show();
    Shot("projects-empty");
}

TEST_P(ProjectScreenshotsTest, NameAndTypeSteps)
{
    auto* screen = new ProjectCreationScreen(root.get());
    screen->setGeometry(root->rect());
    AddTopBand();
    root->show();
    ProjectsDisplay::StartNewProject();
    Shot("creation-name-empty");
    // One letter more than the 40 that the rename rule accepts.
    QTest::keyClicks(screen->Form()->Field(), QString(41, QLatin1Char('m')));
    Shot("creation-name-refused");
    screen->Form()->Field()->clear();
    QTest::keyClicks(screen->Form()->Field(), QStringLiteral("Les vacances de Lou"));
    Shot("creation-name");
    screen->Form()->OnClick();
    Shot("creation-type");
}

// The last argument names the runs "English" and "French" instead of by index. Test names must be
// unique and may hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Languages, ProjectScreenshotsTest,
                         ::testing::Values(GameManager::Language::ENGLISH, GameManager::Language::FRENCH),
                         [](const auto& info) { return info.param == GameManager::Language::FRENCH ? "French" : "English"; });

} // namespace
