/*
 * Drives the project list as a user would, with clicks and keys sent through the scaled canvas,
 * and checks the outcome in the project and state managers, on the cards and on disk. The fixture
 * stores two projects and closes them again, so a test begins at the list with nothing open. Cards
 * are looked up by title when needed, because filtering, renaming and deleting change which are
 * shown. Actions finish over several frames, so the tests wait for a condition before they read
 * its result.
 */
#include "app/RunningScene.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "navigation/StateManager.h"
#include "navigation/projects/ProjectItem.h"
#include "platform/ScriptedFilePicker.h"
#include "ui/AlertModal.h"
#include "ui/Modal.h"
#include "ui/ModalManager.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using ProjectData = Serialization::ProjectData;
using Type = ProjectData::ProjectType;
using FlowStep = Navigation::StateManager::ProjectCreationStep;
using Tab = Navigation::StateManager::NavBarTabState;

namespace {

// The running scene 1 with a profile and two projects: the list driven by clicks through the
// scaled canvas.
class ProjectListSceneTest : public RunningScene {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("EP_new_project")));
        ASSERT_TRUE(ChooseProfile());
        for (const char* name : {"Crabe", "Zoo"}) {
            ASSERT_TRUE(Projects()->CreateNewProject(QString::fromLatin1(name), ProjectData::Format::NONE));
            Projects()->SetNewProjectType(Type::SHORT);
            ASSERT_TRUE(Projects()->CreateProject());
            // Left open, the last project would make a later wait for IsProjectSelected pass at
            // once, before any card was clicked.
            Projects()->CloseActiveProject();
        }
        Projects()->UpdateAvailableProjects();
        // The loading overlay blocks input, so a test that clicked before it cleared could lose
        // the click.
        ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }));
    }
    static Navigation::ProjectManager* Projects() { return Navigation::ProjectManager::Instance(); }
    // The card showing `title`, when one is shown.
    Navigation::ProjectItem* Card(const QString& title) const
    {
        // isVisible is false for a card whose page is hidden as well as for one filtered out, so a
        // null result covers both.
        for (auto* card : driver->Root()->findChildren<Navigation::ProjectItem*>())
            if (card->isVisible() && card->Title() == title)
                return card;
        return nullptr;
    }
    ::testing::AssertionResult Confirm()
    {
        Utilities::AlertModal* alert = nullptr;
        // Each round reads the current modal again and resets the pointer, so a modal with other
        // content leaves it null. The Open state is awaited too, since a modal can be current
        // before it has finished opening.
        UserDriver::WaitFor([&] {
            Utilities::Modal* host = Utilities::ModalManager::currentModal();
            alert = host ? qobject_cast<Utilities::AlertModal*>(host->Content()) : nullptr;
            return alert && host->GetState() == Utilities::Modal::State::Open;
        });
        if (!alert)
            return ::testing::AssertionFailure() << "no alert shown";
        driver->ClickWidget(alert->continueButton());
        UserDriver::Frames(40);
        return ::testing::AssertionSuccess();
    }

};

TEST_F(ProjectListSceneTest, CardsFilterOpenCoverAndDeleteByClicks)
{
    // Both cards must be there first, or the wait for Zoo to vanish would pass on a list not yet
    // filled.
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Card(QStringLiteral("Crabe")) && Card(QStringLiteral("Zoo")); }));

    // The match is inside the name: Crabe contains "ab", Zoo does not.
    ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectFilterInput"), QStringLiteral("ab")));
    ASSERT_TRUE(UserDriver::WaitFor([&] { return !Card(QStringLiteral("Zoo")); }));
    EXPECT_TRUE(Card(QStringLiteral("Crabe")));
    ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectFilterInput"), QString()));
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Card(QStringLiteral("Zoo")); }));

    // A cover from the picture picker, through the card's pencil.
    Platform::ScriptedFilePicker picker;
    QTemporaryDir pictures;
    // Twice as wide as high, the same shape as the cover expected below: scaling 600 down to 256
    // takes 300 to 128.
    QImage picture(600, 300, QImage::Format_ARGB32);
    picture.fill(QColor(30, 140, 220));
    const QString pickedPath = pictures.filePath(QStringLiteral("sky.png"));
    ASSERT_TRUE(picture.save(pickedPath));
    // Queued before the click that opens the picker, so the answer is ready when it is asked for.
    picker.QueueAnswer(pickedPath);
    Navigation::ProjectItem* zoo = Card(QStringLiteral("Zoo"));
    // Searched under the Zoo card, because the object name alone does not say which card's pencil
    // is meant.
    driver->ClickWidget(zoo->findChild<QPushButton*>(QStringLiteral("ProjectEditCover")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectCoverPick")));
    ASSERT_TRUE(UserDriver::WaitFor([&] { return zoo->CoverShown() && !zoo->IsEditing(); }));
    // Copied now, since the folder path built from it is still needed after the project is
    // deleted.
    const QString zooId = zoo->Project()->id;
    const QString zooFolder = Projects()->ProjectsPath() + QLatin1Char('/') + zooId;
    // A file that is missing or unreadable loads as a null image of size 0 by 0, so this also
    // proves the cover was written.
    EXPECT_EQ(QImage(zooFolder + QLatin1Char('/') + zooId + QStringLiteral(".png")).size(), QSize(256, 128));

    // Open by a click on the card, then home again.
    driver->ClickWidget(Card(QStringLiteral("Crabe")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Projects()->IsProjectSelected(); }));
    EXPECT_EQ(Projects()->ActiveProject()->name, QStringLiteral("Crabe"));
    ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }));
    EXPECT_EQ(Navigation::StateManager::Instance()->GetCurrentTab(), Tab::ACTIVE_PROJECT);
    // The filter field that had the keyboard gives it up with its page: the title bar takes it.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectTitlePlaceholder")));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("ProjectTitleInput")));
    // Selects the old name so that the typing replaces it; without this the new text would be
    // added to Crabe.
    QTest::keyClick(driver->Canvas()->viewport(), Qt::Key_A, Qt::ControlModifier);
    driver->Type(QStringLiteral("Crabe royal"));
    QTest::keyClick(one->windowHandle(), Qt::Key_Return);
    UserDriver::Frames(10);
    EXPECT_EQ(Projects()->ActiveProject()->name, QStringLiteral("Crabe royal"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("HomeButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return !Projects()->IsProjectSelected(); }));

    // Delete behind the alert: the record goes, the card goes.
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Card(QStringLiteral("Zoo")); }));
    driver->ClickWidget(Card(QStringLiteral("Zoo"))->findChild<QPushButton*>(QStringLiteral("ProjectDelete")));
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(UserDriver::WaitFor([&] { return !Card(QStringLiteral("Zoo")) && !Utilities::LoadingManager::Instance()->BlocksInput(); }, 2000));
    EXPECT_FALSE(QFile::exists(zooFolder + QStringLiteral("/project.xml")));
    EXPECT_TRUE(Card(QStringLiteral("Crabe royal"))) << "the list shows the name given in the title bar";
}

// Takes the creation steps in order, new, name, create, type, and waits for the project to open
// after the last.
TEST_F(ProjectListSceneTest, NewProjectCardNameAndTypeOpenTheProject)
{
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectNewButton")));
    ASSERT_TRUE(driver->Fill(QStringLiteral("ProjectNameInput"), QStringLiteral("Mila's cat")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectCreateButton")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectTypeExplore")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Projects()->IsProjectSelected(); }));
    EXPECT_EQ(Projects()->ActiveProject()->name, QStringLiteral("Mila's cat"));
    EXPECT_EQ(Projects()->ActiveProject()->projectType, Type::EXPLORE);
    EXPECT_EQ(Navigation::StateManager::Instance()->CurrentAnnouncedStep(), FlowStep::LONG_FORMAT);
    EXPECT_EQ(Navigation::StateManager::Instance()->GetCurrentTab(), Tab::ACTIVE_PROJECT);
}

// Page count after a round trip: the pages are added in memory and saved, and the project is
// closed before the list is rebuilt, so the card's number does not depend on an open project.
TEST_F(ProjectListSceneTest, RelistedCardsCountThePagesOnDisk)
{
    ASSERT_TRUE(Projects()->CreateNewProject(QStringLiteral("Planches"), ProjectData::Format::BD_STRIP));
    Projects()->SetNewProjectType(Type::LONG);
    ASSERT_TRUE(Projects()->CreateProject());
    for (int i = 0; i < 3; ++i) {
        auto page = std::make_shared<Serialization::PageData>();
        page->id = QUuid::createUuid();
        page->pageNumber = i + 1;
        Projects()->AddPage(page, -1);
    }
    ASSERT_TRUE(Projects()->SaveActiveProject());
    Projects()->CloseActiveProject();
    Projects()->UpdateAvailableProjects();
    ASSERT_TRUE(UserDriver::WaitFor([&] { return Card(QStringLiteral("Planches")); }));
    EXPECT_EQ(Card(QStringLiteral("Planches"))->PagesText(), QStringLiteral("3"));
}

} // namespace
