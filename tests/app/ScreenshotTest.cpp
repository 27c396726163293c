/*
 * Walks the running application once per language and saves a numbered picture at each stop,
 * checking only that the file is written, reads back and has the window's size. SetUp builds the
 * scenes and the driver, the test body moves the shared user, project and step singletons from
 * screen to screen, and Shot lets the window settle before each picture. The stops depend on their
 * order: the profile comes before the projects, and each created project is closed before the next
 * one is made.
 */
#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateManager.h"
#include "navigation/UserFlow.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using Language = GameManager::Language;
using ProjectType = Serialization::ProjectData::ProjectType;
using Format = Serialization::ProjectData::Format;
using Tab = Navigation::StateManager::NavBarTabState;
using FlowStep = Navigation::StateManager::ProjectCreationStep;

namespace {

// Every screen at 1366 x 768, in English and in French, saved into $VEXO_SCREENSHOT_DIR (or a
// temporary folder) for a person to look at. The screens are reached through the stores and
// the step machine, so a picture is taken even while a screen before it is still missing.
class ScreenshotTest : public SceneFixture, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        const QString env = qEnvironmentVariable("VEXO_SCREENSHOT_DIR");
        // The temporary folder is deleted with the fixture, so pictures outlast the run only when
        // the variable is set.
        folder = env.isEmpty() ? temporary.path() : env;
        QDir().mkpath(folder);
        prefix = GetParam() == Language::ENGLISH ? QStringLiteral("EN") : QStringLiteral("FR");
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(GetParam());
        // A non-empty text for one key is the sign that the language's texts are there; going on
        // sooner could picture blank labels.
        ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("GE_tab_projects")).isEmpty(); }, 50));
        one->resize(1366, 768);
        one->show();
    }
    void TearDown() override
    {
        // The driver was built on *one, so it goes first; both scenes must be gone before the base
        // fixture tears down.
        driver.reset();
        one.reset();
        zero.reset();
        SceneFixture::TearDown();
    }
    void Shot(const QString& name)
    {
        // The loading overlay goes, then slides, fades and underlines settle.
        UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); });
        UserDriver::Frames(60);
        // The first English picture is EN-01-first-start; the padding keeps files in walking order
        // when sorted by name, up to 99.
        const QString file = prefix + QLatin1Char('-') + QString::number(++count).rightJustified(2, QLatin1Char('0'))
                             + QLatin1Char('-') + name;
        // A failed assertion leaves only Shot, so the test still goes on to the next screen.
        ASSERT_TRUE(driver->Screenshot(folder, file)) << file.toStdString();
        // An unreadable file gives a null image of size 0 x 0, so the size check catches that too.
        const QImage image(QDir(folder).filePath(file + QStringLiteral(".png")));
        EXPECT_EQ(image.size(), QSize(1366, 768)) << file.toStdString();
    }
    static Navigation::UserManager* Users() { return Navigation::UserManager::Instance(); }
    static Navigation::ProjectManager* Projects() { return Navigation::ProjectManager::Instance(); }
    static Navigation::StateManager* Machine() { return Navigation::StateManager::Instance(); }

    QTemporaryDir temporary;
    QString folder;
    QString prefix;
    // Raised before use, so numbers start at 01; each language gets a new fixture and starts
    // again.
    int count = 0;
    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
};

} // namespace

// Failed assertions in this body, unlike those in Shot, end the walk for that language and leave
// its later pictures untaken.
TEST_P(ScreenshotTest, EveryScreen)
{
    Shot(QStringLiteral("first-start"));

    Serialization::UserData user;
    user.name = QStringLiteral("Ana");
    user.iconPath = QStringLiteral("");
    ASSERT_TRUE(Users()->NewUser(user));
    Users()->SelectUser(user);
    if (auto* selector = Navigation::UserSelector::Instance())
        selector->ExitUserSelection();
    Machine()->DisplayTab(Tab::OPEN_PROJECT);
    Shot(QStringLiteral("projects-empty"));

    Machine()->ResetCreationFlow();
    Machine()->DisplayTab(Tab::CREATE_PROJECT);
    Shot(QStringLiteral("new-project"));
    Machine()->NextCreationStep();
    Shot(QStringLiteral("project-type"));

    // Each type's creation steps, up to the editor.
    const std::pair<ProjectType, const char*> types[] = {
        {ProjectType::SHORT, "short"}, {ProjectType::LONG, "long"}, {ProjectType::FREE, "free"},
        {ProjectType::DISCOVER, "discover"}, {ProjectType::EXPLORE, "explore"}};
    for (const auto& [type, typeName] : types) {
        ASSERT_TRUE(Projects()->CreateNewProject(QStringLiteral("Story %1").arg(QLatin1String(typeName)), Format::NONE));
        // As the type cards create them (a free project takes the free format).
        Result created;
        // EXPLORE is handled by default, so a type added to the table without its own case would
        // be created as an explore project.
        switch (type) {
        case ProjectType::SHORT: created = Projects()->NewShortProject(); break;
        case ProjectType::LONG: created = Projects()->NewLongProject(); break;
        case ProjectType::FREE: created = Projects()->NewFreeProject(); break;
        case ProjectType::DISCOVER: created = Projects()->NewDiscoverProject(); break;
        default: created = Projects()->NewExploreProject(); break;
        }
        ASSERT_TRUE(created);
        Machine()->DisplayTab(Tab::ACTIVE_PROJECT);
        auto flow = Machine()->CurrentProjectFlow();
        ASSERT_TRUE(flow);
        // The index only bounds the walk; the step is asked of the machine each time, so a flow
        // that never reaches the editor or validation still ends.
        for (std::size_t i = 0; i < flow->flow.size(); ++i) {
            const FlowStep step = Machine()->GetCurrentStep();
            // Stops without a picture, because the shot after the loop takes this last step.
            if (step == FlowStep::EDITION_PAGE || step == FlowStep::VALIDATION)
                break;
            Shot(QStringLiteral("%1-%2").arg(QLatin1String(typeName), Navigation::StateManager::StepName(step)));
            Machine()->NextStep();
        }
        Shot(QStringLiteral("%1-%2").arg(QLatin1String(typeName), Navigation::StateManager::StepName(Machine()->GetCurrentStep())));
        Projects()->CloseActiveProject();
    }
    Projects()->UpdateAvailableProjects();
    Machine()->DisplayTab(Tab::OPEN_PROJECT);
    Shot(QStringLiteral("projects-five"));

    // The editor with its side bar, a tab at a time.
    auto stored = EditorWorkspace::Store(*Projects(), Format::COMIC_STRIP, ProjectType::SHORT,
                                         {EditorWorkspace::RowsPage({1, 3})}, PageEditor::EDITION_PAGE);
    // The project was stored after the last refresh, so the list is read again before looking for
    // its id.
    Projects()->UpdateAvailableProjects();
    for (const auto& p : Projects()->AvailableProjects())
        if (p->id == stored->id)
            Projects()->OpenExistingProject(p);
    // Also fails when no listed project had the id, since nothing was opened then.
    ASSERT_TRUE(UserDriver::WaitFor([] { return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE; }));
    Machine()->DisplayTab(Tab::ACTIVE_PROJECT);
    Shot(QStringLiteral("editor-pages"));
    for (const char* tab : {"SideTabProperties", "SideTabLibrary"}) {
        ASSERT_TRUE(driver->ClickObject(QLatin1String(tab)));
        // Skips the seven letters of "SideTab", so "SideTabLibrary" is saved as "editor-library".
        Shot(QStringLiteral("editor-%1").arg(QString::fromLatin1(tab + 7).toLower()));
    }
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("QuitButton")));
    Shot(QStringLiteral("quit-alert"));
    // The alert is dismissed so that it is not still open when the scenes are destroyed.
    Utilities::ModalManager::DissMissModal();
}

// The returned names become part of the test names, so they must differ and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest, ::testing::Values(Language::ENGLISH, Language::FRENCH),
                         [](const auto& info) { return info.param == Language::ENGLISH ? "English" : "French"; });
