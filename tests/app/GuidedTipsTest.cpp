/*
 * Drives the whole application with simulated clicks and checks which guided tip is on screen
 * after each move. SetUp builds the scene and signs in a profile whose tips are already on. Each
 * test then clicks to a screen, lets frames pass, reads the shown tip's key and steps through the
 * stack with "next". The tip manager, preferences and navigation are singletons, so what a test
 * sees depends on the order of its clicks, and a tip already walked through is not expected again.
 */
#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateManager.h"
#include "platform/Preferences.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipManager.h"
#include "ui/ToggleButton.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using Format = Serialization::ProjectData::Format;
using Type = Serialization::ProjectData::ProjectType;
using FlowStep = Navigation::StateManager::ProjectCreationStep;
using Utilities::ToolTipManager;

namespace {

// The running scene, in each language, with a profile whose help switch is on: each screen's tips come at their
// step, once, and nowhere else. A grab of each tip on its screen is kept for a person to look
// at, in $VEXO_SCREENSHOT_DIR or a temporary folder.
class GuidedTipsTest : public SceneFixture, public ::testing::WithParamInterface<GameManager::Language> {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        const QString env = qEnvironmentVariable("VEXO_SCREENSHOT_DIR");
        // An unset or empty variable falls back to the temporary folder, whose pictures vanish
        // with the fixture.
        folder = env.isEmpty() ? temporary.path() : env;
        QDir().mkpath(folder);
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(GetParam());
        // A non-empty text shows that the language has loaded. Next() finds its button by this
        // same text, and an empty label would match whichever button it met.
        ASSERT_TRUE(Until([] { return !GameManager::GetTextForKey(QStringLiteral("GE_tip_next")).isEmpty(); }, 50));
        // Walk() checks tips against this same 1366 by 768 rectangle, so the two sizes must change
        // together.
        one->resize(1366, 768);
        one->show();
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        // Stored before the profile is created and selected, because a new profile otherwise
        // starts with its tips off. The last assertion of SetUp confirms that the value was picked
        // up.
        Platform::Preferences::SetInt(ToolTipManager::PreferenceKey(user.name), 1);
        ASSERT_TRUE(Navigation::UserManager::Instance()->NewUser(user));
        Navigation::UserManager::Instance()->SelectUser(user);
        // Clicks count only once the loading overlay has stopped blocking input.
        ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }));
        ASSERT_TRUE(ToolTipManager::Instance()->ToolTipOn());
    }
    void TearDown() override
    {
        // The driver holds a reference to the scene, so it goes first; the scenes follow in the
        // reverse order of their creation, before the base fixture is torn down.
        driver.reset();
        one.reset();
        zero.reset();
        SceneFixture::TearDown();
    }

    // The key of the tip on screen, or nothing.
    static QString Shown()
    {
        // A current tip can exist without being on screen, so both its own flag and the widget's
        // visibility must hold. Otherwise the result is a null string, which compares equal to the
        // QString() the tests expect for "no tip".
        Utilities::ToolTip* tip = ToolTipManager::Instance()->currentTip();
        return tip && tip->IsDisplayed() && tip->isVisible() ? tip->TextKey() : QString();
    }
    // Waits a few frames (past the stacks' 0.05 s delay) and gives the tip then shown.
    static QString ShownAfterAWhile()
    {
        // The wait matters most where no tip is expected: read at once, the check would pass
        // merely because a tip had not come up yet.
        UserDriver::Frames(12);
        return Shown();
    }
    // Clicks the shown tip's "next" button through the canvas.
    void Next()
    {
        Utilities::ToolTip* tip = ToolTipManager::Instance()->currentTip();
        // A failed assertion leaves only this helper, not the test. Walk() notices a tip that did
        // not advance when it next compares keys.
        ASSERT_NE(tip, nullptr);
        const QString label = GameManager::GetTextForKey(QStringLiteral("GE_tip_next")).toUpper();
        QPushButton* next = nullptr;
        // The button is matched by its upper-case translated label, which may be only part of its
        // text; if several match, the last one is clicked.
        for (QPushButton* b : tip->findChildren<QPushButton*>())
            if (b->text().contains(label))
                next = b;
        ASSERT_NE(next, nullptr);
        driver->ClickWidget(next);
        // Gives the following tip time to take over before the caller reads Shown().
        UserDriver::Frames(2);
    }
    // Clicks "next" through the whole stack, checking each tip in turn.
    void Walk(const QStringList& keys, const QString& shotPrefix)
    {
        // The first tip must already be on screen, as nothing is waited for here. With keys A and
        // B the loop expects A, clicks, expects B, clicks, and then nothing may be left.
        for (int i = 0; i < keys.size(); ++i) {
            ASSERT_EQ(Shown(), keys[i]) << "tip " << i;
            const QRect tip = ToolTipManager::Instance()->currentTip()->geometry();
            // The whole tip must fit: one at x 1200 may be 166 pixels wide, ending on the last
            // column 1365, but not 167.
            EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(tip)) << keys[i].toStdString() << " runs off the canvas";
            UserDriver::Frames(10); // underlines and fades come to rest first
            Shot(shotPrefix + QStringLiteral("_%1").arg(i + 1));
            Next();
        }
        EXPECT_EQ(Shown(), QString());
        EXPECT_FALSE(ToolTipManager::Instance()->BackgroundShown());
    }
    void Shot(const QString& name)
    {
        // The language goes into the file name so that the second run does not overwrite the
        // first, as in tip_EN_navbar_1.
        const QString language = GetParam() == GameManager::Language::ENGLISH ? QStringLiteral("EN") : QStringLiteral("FR");
        EXPECT_TRUE(driver->Screenshot(folder, QStringLiteral("tip_%1_").arg(language) + name));
    }
    static FlowStep Current() { return Navigation::StateManager::Instance()->CurrentAnnouncedStep(); }
    void NextUntil(FlowStep step)
    {
        for (int i = 0; i < 6 && Current() != step; ++i)
            ASSERT_TRUE(driver->ClickObject(QStringLiteral("FooterNext")));
        ASSERT_EQ(Current(), step);
    }

    QTemporaryDir temporary;
    QString folder;
    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
};

TEST_P(GuidedTipsTest, TheTopBarIsToldOnTheFirstVisitToTheCreationTab)
{
    EXPECT_EQ(ShownAfterAWhile(), QString()) << "the project list has no tips";
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavTabCreate")));
    // Waits for the first tip, since Walk() reads it immediately.
    EXPECT_EQ(ShownAfterAWhile(), QStringLiteral("GE_tip_tab_create"));
    Walk({QStringLiteral("GE_tip_tab_create"), QStringLiteral("GE_tip_tab_projects"), QStringLiteral("GE_tip_tab_active"),
          QStringLiteral("GE_tip_home")},
         QStringLiteral("navbar"));

    // Leaves the tab and returns, to show that a stack walked to its end does not start again.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavTabProjects")));
    EXPECT_EQ(ShownAfterAWhile(), QString());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavTabCreate")));
    EXPECT_EQ(ShownAfterAWhile(), QString()) << "once per screen";
}

TEST_P(GuidedTipsTest, CreationStepsAndThePageEditorShowTheirTipsAtTheirStepsOnly)
{
    auto* projects = Navigation::ProjectManager::Instance();
    // The project is made through the manager, without a format, so the flow opens on the format
    // step without clicking through the earlier screens.
    ASSERT_TRUE(projects->CreateNewProject(QStringLiteral("Tips"), Format::NONE));
    projects->SetNewProjectType(Type::SHORT);
    ASSERT_TRUE(projects->CreateProject());
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("FormatStep_SHORT_FORMAT")));
    EXPECT_EQ(ShownAfterAWhile(), QStringLiteral("CP_tip_format_card"));
    // The target has to be checked before Walk(), which dismisses the tip.
    EXPECT_EQ(ToolTipManager::Instance()->currentTip()->Target()->objectName(), QStringLiteral("FormatItem_MEME"));
    Walk({QStringLiteral("CP_tip_format_card")}, QStringLiteral("format_step"));

    ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatItem_COMIC_STRIP")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatDialogChoose")));
    UserDriver::Frames(12);
    // Each step between the format and the validation is checked for silence before it is left.
    // The bound of six keeps a stuck flow from looping forever; the assertion after the loop then
    // reports it.
    for (int i = 0; i < 6 && Current() != FlowStep::VALIDATION; ++i) {
        EXPECT_EQ(Shown(), QString()) << "no tip on step " << int(Current());
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("FooterNext")));
        UserDriver::Frames(12);
    }
    ASSERT_EQ(Current(), FlowStep::VALIDATION);
    EXPECT_EQ(Shown(), QStringLiteral("CP_tip_open_editor"));
    Walk({QStringLiteral("CP_tip_open_editor")}, QStringLiteral("validation"));

    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ValidationOpenEditor")));
    // The page state alone is not enough: the overlay must also have stopped blocking input before
    // the tips are clicked.
    ASSERT_TRUE(UserDriver::WaitFor([] {
        return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE
               && !Utilities::LoadingManager::Instance()->BlocksInput();
    }));
    UserDriver::Frames(12);
    // The side bar's pages tip, shown as the page opened, comes back after the page's own.
    Walk({QStringLiteral("PE_tip_page"), QStringLiteral("PE_tip_handles"), QStringLiteral("SB_tip_pages")},
         QStringLiteral("editor"));
}

TEST_P(GuidedTipsTest, TheProfileEditFormTellsOfItsPictureThenItsName)
{
    // Starts with no tip on screen, so the one found later belongs to the form.
    EXPECT_EQ(ShownAfterAWhile(), QString());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileMenuButton")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileEditButton")));
    EXPECT_EQ(ShownAfterAWhile(), QStringLiteral("US_tip_picture"));
    Walk({QStringLiteral("US_tip_picture"), QStringLiteral("US_tip_name")}, QStringLiteral("profile_edit"));
}

TEST_P(GuidedTipsTest, WithTheHelpSwitchOffNoScreenShowsATip)
{
    // Cancelling turns the switch off for the current profile, and the stored 0 checked below
    // proves it. The creation tab is used because it does have tips when the switch is on.
    ToolTipManager::Instance()->CancelToolTip();
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavTabCreate")));
    EXPECT_EQ(ShownAfterAWhile(), QString());
    EXPECT_FALSE(ToolTipManager::Instance()->BackgroundShown());
    // The default of -1 tells a stored "off" from a preference that was never written.
    EXPECT_EQ(Platform::Preferences::GetInt(ToolTipManager::PreferenceKey(QStringLiteral("Ana")), -1), 0);
}

TEST_P(GuidedTipsTest, TheProfileMenuSwitchTurnsTheTipsOnForTheNextScreen)
{
    // A new profile starts with its tips off; its menu holds the switch that turns them on.
    Serialization::UserData bob;
    bob.name = QStringLiteral("Bob");
    ASSERT_TRUE(Navigation::UserManager::Instance()->NewUser(bob));
    Navigation::UserManager::Instance()->SelectUser(bob);
    ASSERT_TRUE(UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); }));
    ASSERT_FALSE(ToolTipManager::Instance()->ToolTipOn());
    // Both widgets are found while the menu is still closed, and the same pointers are read again
    // after the switch is clicked.
    auto* label = one->Canvas()->Root()->findChild<QLabel*>(QStringLiteral("ProfileHelpLabel"));
    auto* help = one->Canvas()->Root()->findChild<UI::ToggleButton*>(QStringLiteral("ProfileHelpSwitch"));
    ASSERT_TRUE(label && help);
    EXPECT_FALSE(help->isToggle());
    EXPECT_EQ(label->text(), GameManager::GetTextForKey(QStringLiteral("EP_help_off")).toUpper());

    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileMenuButton")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileHelpSwitch")));
    EXPECT_TRUE(ToolTipManager::Instance()->ToolTipOn());
    EXPECT_TRUE(help->isToggle());
    EXPECT_EQ(label->text(), GameManager::GetTextForKey(QStringLiteral("EP_help_on")).toUpper());
    EXPECT_EQ(Platform::Preferences::GetInt(ToolTipManager::PreferenceKey(QStringLiteral("Bob")), -1), 1);
    UserDriver::Frames(40);
    Shot(QStringLiteral("profile_menu_help_on"));
    // A second click on the menu button closes the menu before the tab is clicked.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileMenuButton")));
    UserDriver::Frames(40);

    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NavTabCreate")));
    EXPECT_EQ(ShownAfterAWhile(), QStringLiteral("GE_tip_tab_create"));

    // Clears the remaining tips, four in this stack, before the menu is used again. The bound of
    // eight ends the loop even if a tip refuses to close.
    for (int i = 0; i < 8 && !Shown().isEmpty(); ++i)
        Next();
    ASSERT_EQ(Shown(), QString());

    // And off again from the same switch, remembered for the profile.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileMenuButton")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProfileHelpSwitch")));
    EXPECT_FALSE(ToolTipManager::Instance()->ToolTipOn());
    EXPECT_FALSE(ToolTipManager::Instance()->BackgroundShown());
    EXPECT_EQ(Platform::Preferences::GetInt(ToolTipManager::PreferenceKey(QStringLiteral("Bob")), -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidedTipsTest,
                         ::testing::Values(GameManager::Language::ENGLISH, GameManager::Language::FRENCH),
                         [](const ::testing::TestParamInfo<GameManager::Language>& info) {
                             // The name becomes the suffix of each test's name, so it must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param == GameManager::Language::ENGLISH ? "English" : "French");
                         });

} // namespace
