/*
 * Plays one long session through the application's screens and then compares the files on disk
 * with what was done. The fixture installs the scene loader, waits for the main scene and wraps it
 * in a UserDriver; the test acts through that driver and reads the managers to check the outcome.
 * Waits on a widget or a manager's state separate the stages, because screens change over several
 * frames. The stages share one data folder, so later ones rely on the projects, titles and ids
 * left by earlier ones and cannot be reordered freely.
 */
#include "app/CreationWalk.h"
#include "app/SceneFixture.h"
#include "app/SceneLoader.h"
#include "app/SceneOne.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/LoadInitSceneOnPlay.h"
#include "core/ProjectManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "layout/editor/PageEditor.h"
#include "navigation/FlowLibrary.h"
#include "navigation/StateManager.h"
#include "navigation/UserFlow.h"
#include "navigation/chrome/QuitButton.h"
#include "navigation/projects/ProjectItem.h"
#include "ui/AlertModal.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <map>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using FlowStep = Navigation::StateManager::ProjectCreationStep;

namespace {

// A new user on an empty data folder, with the mouse and the keyboard only: a profile, one
// project of each type walked to the page editor, home, the filter, reopening, renaming,
// deleting, quitting; then what is on disk.
class UserJourneyTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The swap puts the counter in place of the real quit action and keeps that action in
        // quitHook. It comes before the first ASSERT, so the second swap in TearDown restores the
        // right one even when the rest of SetUp is cut short.
        quitHook = [this] { ++quits; };
        std::swap(Navigation::QuitButton::Quit, quitHook);
        scenes = std::make_unique<App::SceneLoader>(App::StartOptions{});
        scenes->Install();
        guard = std::make_unique<LoadInitSceneOnPlay>();
        // Both conditions are needed: the lines below use the main scene, which may not be there
        // at the first round. The default limit is 600 rounds, or 600 / 64 = 9.375 s of frame
        // clock.
        ASSERT_TRUE(UserDriver::WaitFor([&] { return SceneManager::ActiveScene() == 1 && scenes->Main(); }));
        scene = scenes->Main();
        scene->resize(1366, 768);
        driver = std::make_unique<UserDriver>(*scene);
        // English, whatever the machine's language.
        GameManager::Instance()->SetLanguage(GameManager::Language::ENGLISH);
        // A non-empty text for a known key shows that the language table can be read, so the
        // screens have their texts before the test starts.
        ASSERT_TRUE(UserDriver::WaitFor([] { return !GameManager::GetTextForKey(QStringLiteral("GE_tab_projects")).isEmpty(); }));
    }
    void TearDown() override
    {
        // The driver holds a reference to the scene, so it goes before the loader. The counter
        // captures this fixture and must not stay in the static hook after the test.
        driver.reset();
        guard.reset();
        scenes.reset();
        std::swap(Navigation::QuitButton::Quit, quitHook);
        SceneFixture::TearDown();
    }

    static Navigation::StateManager* Machine() { return Navigation::StateManager::Instance(); }
    static Navigation::ProjectManager* Projects() { return Navigation::ProjectManager::Instance(); }
    // The button of the alert on screen: its confirm button, or its cancel button.
    ::testing::AssertionResult AnswerAlert(bool confirm)
    {
        Utilities::AlertModal* alert = nullptr;
        // Each round looks the alert up again from the current modal, so the pointer is null when
        // the last look found no modal or one with other content. The wait ends once the modal has
        // reached its Open state.
        UserDriver::WaitFor([&] {
            Utilities::Modal* host = Utilities::ModalManager::currentModal();
            alert = host ? qobject_cast<Utilities::AlertModal*>(host->Content()) : nullptr;
            return alert && host->GetState() == Utilities::Modal::State::Open;
        });
        if (!alert)
            return ::testing::AssertionFailure() << "no alert shown";
        QPushButton* button = confirm ? alert->continueButton() : alert->cancelButton();
        driver->ClickWidget(button);
        // 40 frames advance the clock by 0.625 s, which gives the modal time to react and close
        // before the caller goes on.
        UserDriver::Frames(40);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult WalkToEditor(std::vector<FlowStep>& walked) { return CreationWalk::ToEditor(*driver, walked); }

    // The titles of the project cards on screen, by card name.
    std::map<QString, QString> Cards() const
    {
        // Keyed by object name, so the size counts cards only while their names differ. Hidden
        // cards are left out, which is what lets the filter checks count results.
        std::map<QString, QString> cards;
        for (auto* card : driver->Root()->findChildren<Navigation::ProjectItem*>())
            if (card->isVisible() && card->objectName().startsWith(QLatin1String("ProjectCard")))
                cards[card->objectName()] = card->Title();
        return cards;
    }
    // Turns a title into the object name that ClickObject and Find expect. The match is exact and
    // case-sensitive, the first in name order wins, and an empty name means no such card is on
    // screen.
    QString CardTitled(const QString& title) const
    {
        for (const auto& [name, shown] : Cards())
            if (shown == title)
                return name;
        return {};
    }

    std::function<void()> quitHook;
    int quits = 0;
    std::unique_ptr<App::SceneLoader> scenes;
    std::unique_ptr<LoadInitSceneOnPlay> guard;
    App::SceneOne* scene = nullptr;
    std::unique_ptr<UserDriver> driver;
};

// The project folders that hold a project (deleting one empties its folder and keeps it).
QStringList ProjectFolders(const QString& projects)
{
    QStringList held;
    // A folder counts only when it has a project.xml, so one that was emptied by a deletion is
    // skipped although it is still listed.
    for (const QString& id : QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(projects + QLatin1Char('/') + id + QStringLiteral("/project.xml")))
            held << id;
    return held;
}

} // namespace

TEST_F(UserJourneyTest, FromAnEmptyDataFolderToFiveProjectsAndBack)
{
    // Find accepts visible widgets only, and Type and Press send keys to the window handle, which
    // Qt creates with the native window. Showing the scene has to come before any input.
    scene->show();
    // First start: the profile form. A name, the terms, create.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileNameInput")));
    // The keys go to whatever has the focus, here the field just clicked. The same name is
    // expected for the profile's folder and file at the end.
    driver->Type(QStringLiteral("Ana"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileCguToggle")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileCreateButton")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("DesktopNavBar"))) << "the profile screens give way to the application";
    ASSERT_TRUE(driver->Shows(QStringLiteral("ProjectNewButton")));
    // Read only now because the path belongs to the active user, who exists once the profile form
    // has been completed.
    const QString projects = Navigation::UserManager::Instance()->ActiveUserPath() + QStringLiteral("/Projects");

    // One project of each type, each walked to the page editor, then home.
    const std::pair<const char*, const char*> types[] = {
        {"Short", "Mila's cat"}, {"Long", "The long road"}, {"Free", "Free fall"},
        {"Discover", "First steps"}, {"Explore", "Waffle house"}};
    // The first string completes a button name, so "Short" clicks ProjectTypeShort; the second is
    // the title typed in the form and looked up later on the cards.
    for (const auto& [type, title] : types) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectNewButton")));
        ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectNameInput"), QString::fromUtf8(title)));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectCreateButton")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectType") + QLatin1String(type)));
        ASSERT_TRUE(UserDriver::WaitFor([] { return Projects()->IsProjectSelected(); }));
        // Every creation step of the type's flow was on screen, in order, up to the editor.
        std::vector<FlowStep> expected;
        // The expected steps are read from the flow library rather than listed here, so a change
        // to a type's flow needs no change in this test. The first edition step ends the list, as
        // the walk stops at the editor.
        for (FlowStep step : Machine()->Flows().ForType(Projects()->ActiveProject()->projectType)->flow) {
            if (step == FlowStep::EDITION_PAGE || step == FlowStep::EDITION_PROJECT)
                break;
            expected.push_back(step);
        }
        std::vector<FlowStep> walked;
        ASSERT_TRUE(WalkToEditor(walked));
        EXPECT_EQ(walked, expected);
        EXPECT_TRUE(driver->Shows(QStringLiteral("EditionSideBar")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("HomeButton")));
        // Home has to close the project first; otherwise the next round's wait for a selected
        // project could succeed on the old one.
        ASSERT_TRUE(UserDriver::WaitFor([] { return !Projects()->IsProjectSelected(); }));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("ProjectNewButton")));
    }
    ASSERT_EQ(ProjectFolders(projects).size(), 5u);
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Cards().size() == 5u; }));

    // The filter keeps the matching cards and says when nothing matches.
    ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectFilterInput"), QStringLiteral("road")));
    // Of the five titles only "The long road" contains "road", so exactly one card must remain.
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Cards().size() == 1u; }));
    EXPECT_EQ(Cards().begin()->second, QStringLiteral("The long road"));
    ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectFilterInput"), QStringLiteral("zzz")));
    EXPECT_TRUE(driver->WaitFor(QStringLiteral("ProjectNoResults")));
    EXPECT_TRUE(Cards().empty());
    // With an empty text, Fill selects the old filter, erases it and types nothing, which must
    // bring all five cards back.
    ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectFilterInput"), QString()));
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Cards().size() == 5u; }));

    // Reopening a project leads back into its editor; the title bar renames it in place.
    ASSERT_TRUE(driver->ClickObject(CardTitled(QStringLiteral("The long road"))));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Projects()->IsProjectSelected(); }));
    // The id is kept because the title is about to change; it identifies this project again in the
    // checks on disk.
    const QString reopened = Projects()->ActiveProject()->id;
    std::vector<FlowStep> walked;
    // The steps are collected because the walk requires a list, but they are not compared here:
    // this project has already been through its creation.
    ASSERT_TRUE(WalkToEditor(walked));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectTitlePlaceholder")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("ProjectTitleInput")));
    // Typing over the selection replaces the old title, and Return submits it. The check below
    // reads the project in memory; the saved name is checked at the end.
    driver->Press(Qt::Key_A, Qt::ControlModifier);
    driver->Type(QStringLiteral("Renamed story"));
    driver->Press(Qt::Key_Return);
    UserDriver::Frames(10);
    EXPECT_EQ(Projects()->ActiveProject()->name, QStringLiteral("Renamed story"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("HomeButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return !Projects()->IsProjectSelected(); }));

    // Deleting another project, behind its alert.
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Cards().size() == 5u; }));
    QWidget* doomed = driver->Find(CardTitled(QStringLiteral("Free fall")));
    ASSERT_NE(doomed, nullptr);
    // Taken before the deletion, since the card and its project may be gone afterwards.
    const QString doomedId = qobject_cast<Navigation::ProjectItem*>(doomed)->Project()->id;
    // Searched inside this card, because the driver's Find would return the last visible button of
    // that name, possibly on another card.
    QWidget* bin = doomed->findChild<QWidget*>(QStringLiteral("ProjectDelete"));
    ASSERT_NE(bin, nullptr);
    QTest::mouseMove(driver->Canvas()->viewport(), driver->WindowPoint(doomed)); // hovering a card shows its buttons
    ASSERT_TRUE(UserDriver::WaitFor([&] { return bin->isVisible(); }, 60));
    driver->ClickWidget(bin);
    ASSERT_TRUE(AnswerAlert(true));
    // Deletion may keep the overlay up for longer than a screen change, so the limit is 2000
    // rounds, 31.25 s of frame clock. The folders are counted after it has gone.
    ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }, 2000));
    EXPECT_EQ(ProjectFolders(projects).size(), 4u);
    EXPECT_TRUE(UserDriver::WaitFor([&] { return Cards().size() == 4u; }));

    // Quit asks first.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("QuitButton")));
    ASSERT_TRUE(AnswerAlert(true));
    // The counter replaced the real action, so the process is still running and can inspect the
    // disk. Exactly one call is expected after the confirmation.
    EXPECT_EQ(quits, 1);

    // On disk: the profile, four projects, each with its record, its script and a page.
    const QString users = Navigation::UserManager::Instance()->UsersPath();
    EXPECT_TRUE(QFile::exists(users + QStringLiteral("/Ana/Ana.xml")));
    const QStringList left = ProjectFolders(projects);
    ASSERT_EQ(left.size(), 4);
    EXPECT_TRUE(left.contains(reopened));
    EXPECT_FALSE(left.contains(doomedId));
    EXPECT_TRUE(QDir(projects + QLatin1Char('/') + doomedId).isEmpty());
    for (const QString& id : left) {
        SCOPED_TRACE(id.toStdString());
        const QString folder = projects + QLatin1Char('/') + id;
        Serialization::ProjectData record;
        // The record is read back from the file, so the checks below cover what was saved and not
        // what the managers hold in memory.
        ASSERT_TRUE(Serialization::SerialisationManager::LoadProject(folder + QStringLiteral("/project.xml"), record));
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Script.xml")));
        EXPECT_FALSE(QDir(folder + QStringLiteral("/Pages")).entryList({QStringLiteral("*.vexo")}, QDir::Files).isEmpty());
        // The step is stored as an integer. All four remaining projects reached the page editor,
        // so each must have saved that step, the renamed one included.
        EXPECT_EQ(record.creationStepState, static_cast<int>(FlowStep::EDITION_PAGE));
        if (id == reopened)
            EXPECT_EQ(record.name, QStringLiteral("Renamed story"));
    }
}
