/*
 * Drives the running scene as a user would and checks the chrome around the page: when the bars
 * appear, how leaving depends on a successful save, what the quit alert does, and how the footer
 * leads into the editor. RunningScene starts the scene and supplies `driver`, which clicks objects
 * by name. The helpers make a profile and open a stored project, in that order. Effects can take
 * several frames, so the tests run frames or wait for a state before they check it.
 */
#include "app/RunningScene.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/PageEditor.h"
#include "navigation/LeaveProject.h"
#include "navigation/StateManager.h"
#include "navigation/chrome/QuitButton.h"
#include "ui/AlertModal.h"
#include "ui/ModalManager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using Tab = Navigation::StateManager::NavBarTabState;
using Step = Navigation::StateManager::ProjectCreationStep;

namespace {

// Scene 1 with a profile and one stored short project, opened in the page editor.
class ChromeSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("GE_tab_projects")));
    }
    void TearDown() override
    {
        // The hook is static and a test's version captures a local variable, so leaving it set
        // would let a later test call into a dead stack frame.
        Navigation::QuitButton::Quit = {};
        RunningScene::TearDown();
    }
    void MakeProfile()
    {
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        user.iconPath = QStringLiteral("");
        ASSERT_TRUE(Users()->NewUser(user));
        Users()->SelectUser(user);
    }
    // Opens a stored comic strip of one page; returns its page file.
    QString OpenStoredProject()
    {
        auto page = EditorWorkspace::RowsPage({1, 2});
        auto stored = EditorWorkspace::Store(*Projects(), Serialization::ProjectData::Format::COMIC_STRIP,
                                             Serialization::ProjectData::ProjectType::SHORT, {page}, PageEditor::EDITION_PAGE);
        // Opening takes the manager's own entry, so the list is refreshed and searched for the id
        // of the project just stored.
        Projects()->UpdateAvailableProjects();
        for (const auto& p : Projects()->AvailableProjects())
            if (p->id == stored->id)
                Projects()->OpenExistingProject(p);
        // Opening completes over later frames. EXPECT is used because ASSERT cannot return from a
        // function that has a result.
        EXPECT_TRUE(UserDriver::WaitFor([] { return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE; }));
        // The title bar's active-project display brings the project's tab forward.
        EXPECT_TRUE(UserDriver::WaitFor([] { return Machine()->GetCurrentTab() == Tab::ACTIVE_PROJECT; }));
        // Builds <projects folder>/<project id>/Pages/<page id>.vexo, with the page id written
        // without braces, so a test can delete the file and see whether a save brings it back.
        return Projects()->ProjectsPath() + QLatin1Char('/') + stored->id + QStringLiteral("/Pages/")
               + page->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
    }
    static Navigation::UserManager* Users() { return Navigation::UserManager::Instance(); }
    static Navigation::ProjectManager* Projects() { return Navigation::ProjectManager::Instance(); }
    static Navigation::StateManager* Machine() { return Navigation::StateManager::Instance(); }
    Utilities::AlertModal* ShownAlert()
    {
        // The frames give the alert time to come up. The result is null when no modal is current
        // or when its content is something other than an alert.
        UserDriver::Frames(30);
        Utilities::Modal* host = Utilities::ModalManager::currentModal();
        return host ? qobject_cast<Utilities::AlertModal*>(host->Content()) : nullptr;
    }

};

} // namespace

TEST_F(ChromeSceneTest, TopBarComesWithAProfileAndTheEditorBringsItsSideBar)
{
    // A few frames pass first, so the missing bar is not just one that has yet to appear.
    UserDriver::Frames(5);
    EXPECT_FALSE(driver->Shows(QStringLiteral("DesktopNavBar")));
    MakeProfile();
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("DesktopNavBar")));
    EXPECT_FALSE(driver->Shows(QStringLiteral("NavTabActive"))); // no project open
    EXPECT_FALSE(driver->Shows(QStringLiteral("EditionSideBar")));

    OpenStoredProject();
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("EditionSideBar")));
    EXPECT_TRUE(driver->Shows(QStringLiteral("NavTabActive")));
    EXPECT_FALSE(driver->Shows(QStringLiteral("FooterFlowHandler")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("SideTabLibrary")));
    EXPECT_TRUE(driver->Shows(QStringLiteral("SidePanelLibraryEmpty")));

    // Looking at the project list with the project open hides the project's chrome.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavTabProjects")));
    EXPECT_EQ(Machine()->GetCurrentTab(), Tab::OPEN_PROJECT);
    EXPECT_FALSE(driver->Shows(QStringLiteral("EditionSideBar")));
    // The way back is a single click on the project's tab, so the project must have stayed open
    // while its chrome was hidden.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavTabActive")));
    EXPECT_TRUE(driver->WaitFor(QStringLiteral("EditionSideBar")));
}

TEST_F(ChromeSceneTest, HomeSavesTheOpenPageFirstAndStaysWhenThatFails)
{
    MakeProfile();
    const QString pageFile = OpenStoredProject();
    ASSERT_TRUE(QFile::exists(pageFile));
    ASSERT_TRUE(QFile::remove(pageFile)); // only a save of the open page brings it back

    // The scene's saver, made to fail: home keeps the project open.
    Navigation::LeaveProject::SetSaver([] { return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("full")); });
    // The save runs before anything is closed, so its failure leaves both the project and the
    // current tab as they were.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("HomeButton")));
    EXPECT_TRUE(Projects()->IsProjectSelected());
    EXPECT_EQ(Machine()->GetCurrentTab(), Tab::ACTIVE_PROJECT);

    // Closing the window is refused the same way.
    one->close();
    // A refused close event leaves the window visible, which is how the refusal is seen here.
    EXPECT_TRUE(one->isVisible());
    EXPECT_TRUE(Projects()->IsProjectSelected());

    // A fresh scene installs the real saver; this one gets it back from the scene's entry.
    one.reset();
    // The scenes go in the opposite order to the one they are built in: the second one first, then
    // this one.
    zero.reset();
    zero = std::make_unique<App::SceneZero>(App::StartOptions{});
    one = std::make_unique<App::SceneOne>();
    // The previous driver was bound to the destroyed window, so the new scene needs its own before
    // any click.
    driver = std::make_unique<UserDriver>(*one);
    one->show();
    // The profile made before the restart is still listed, so it is selected and not created
    // again.
    Users()->SelectUser(Users()->AvailableUsers().front());
    // Stores and opens another project, so the page file removed earlier plays no part in the
    // checks below.
    const QString again = OpenStoredProject();
    ASSERT_TRUE(QFile::remove(again));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("HomeButton")));
    EXPECT_FALSE(Projects()->IsProjectSelected());
    EXPECT_EQ(Machine()->GetCurrentTab(), Tab::OPEN_PROJECT);
    EXPECT_TRUE(QFile::exists(again));
}

TEST_F(ChromeSceneTest, QuitAsksAndCancelKeepsTheApplication)
{
    MakeProfile();
    int quits = 0;
    // Counts instead of quitting, so confirming the alert does not end the test process.
    Navigation::QuitButton::Quit = [&] { ++quits; };
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("QuitButton")));
    Utilities::AlertModal* alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title()->text(), GameManager::GetTextForKey(QStringLiteral("GE_quit_title")));
    // The button shows its text in capitals, so the expected text is raised too; `contains` allows
    // for other characters around it.
    EXPECT_TRUE(alert->cancelButton()->text().contains(GameManager::GetTextForKey(QStringLiteral("GE_cancel")).toUpper()));
    QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
    // Lets the alert leave before the quit button is clicked again, and would also catch a quit
    // that came some frames late.
    UserDriver::Frames(30);
    EXPECT_EQ(quits, 0);

    ASSERT_TRUE(driver->ClickObject(QStringLiteral("QuitButton")));
    // Looked up again because the second click brings up its own alert; the pointer to the
    // dismissed one must not be used.
    alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    QTest::mouseClick(alert->continueButton(), Qt::LeftButton);
    EXPECT_EQ(quits, 1);
}

// Walking a new project with the footer alone, past the last creation step's own button, still
// lands in the editor on a page the project keeps.
TEST_F(ChromeSceneTest, FooterNextAloneLeadsANewProjectIntoTheEditor)
{
    MakeProfile();
    ASSERT_TRUE(Projects()->CreateNewProject(QStringLiteral("Footer walk"), Serialization::ProjectData::Format::NONE));
    Projects()->SetNewProjectType(Serialization::ProjectData::ProjectType::SHORT);
    ASSERT_TRUE(Projects()->CreateProject());
    Machine()->DisplayTab(Tab::ACTIVE_PROJECT);
    const QString folder = Projects()->ActiveProjectPath();
    // The limit of six clicks makes a footer that stops advancing fail the step check below
    // instead of looping forever. A failed click prints its index.
    for (int i = 0; i < 6 && Machine()->GetCurrentStep() != Step::EDITION_PAGE; ++i)
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("FooterNext"))) << i;
    ASSERT_EQ(Machine()->GetCurrentStep(), Step::EDITION_PAGE);
    ASSERT_TRUE(UserDriver::WaitFor([] { return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE; }));
    ASSERT_TRUE(PageEditor::Instance()->CurrentPage());
    EXPECT_TRUE(driver->Shows(QStringLiteral("EditionSideBar")));
    // Exactly one file: the page has to be saved, and the walk must not leave a second one behind.
    EXPECT_EQ(QDir(folder + QStringLiteral("/Pages")).entryList({QStringLiteral("*.vexo")}, QDir::Files).size(), 1);
}
