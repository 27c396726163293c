/*
 * Tests the widgets around the pages by clicking them or moving the StateManager, then reading
 * back what they show. Data runs both ways: a click moves the machine, and the machine's events
 * make the footer, top tabs and side bar redraw themselves. Animations advance by Step, so checks
 * on finished bars and open modals come after enough steps. Saving, quitting and opening a web
 * page go through static hooks, which tests fill with lambdas and TearDown empties. The footer's
 * plan is also checked alone, as a calculation from a step list and a cursor.
 */
#include "core/Log.h"
#include "navigation/LeaveProject.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StateManager.h"
#include "navigation/UserFlow.h"
#include "navigation/chrome/EditionSideBar.h"
#include "navigation/chrome/EditionSidePanel.h"
#include "navigation/chrome/EditionSideTab.h"
#include "navigation/chrome/FooterFlowHandler.h"
#include "navigation/chrome/FooterFlowItem.h"
#include "navigation/chrome/FooterFlowPlan.h"
#include "navigation/chrome/ModalExitButton.h"
#include "navigation/chrome/NavBarButton.h"
#include "navigation/chrome/OptionButton.h"
#include "navigation/chrome/QuitButton.h"
#include "navigation/chrome/SidePanelModalOnClick.h"
#include "platform/Preferences.h"
#include "support/HookGuard.h"
#include "support/TempDataDir.h"
#include "ui/AlertModal.h"
#include "ui/ModalManager.h"
#include "ui/UiLayers.h"
#include "core/GameManager.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace VEXO;
using namespace VEXO::Navigation;
using FlowStep = StateManager::ProjectCreationStep;
using Tab = StateManager::NavBarTabState;
using Look = FooterFlowPlan::Look;
using Station = FooterFlowPlan::Station;
using SideBarState = EditionSideBar::SideBarState;

namespace {

class ChromeTest : public Testing::DataDirTest {
protected:
    // The sink goes in before the machine is built, so lines logged during its construction are
    // kept too.
    void SetUp() override
    {
        DataDirTest::SetUp();
        previousSink_ = Log::SetSink([this](Log::Level, const QString& line) { log.append(line); });
        machine = std::make_unique<StateManager>();
    }
    // The hooks may hold lambdas that refer to locals of a finished test, so they are emptied
    // first. The machine goes before the old sink returns, so what it logs while being destroyed
    // still reaches a live list.
    void TearDown() override
    {
        LeaveProject::SetSaver({});
        QuitButton::Quit = {};
        OptionButton::OpenUrl = {};
        machine.reset();
        Log::SetSink(previousSink_);
        DataDirTest::TearDown();
    }

    QStringList log;
    std::unique_ptr<StateManager> machine;

private:
    Log::Sink previousSink_;
};

// n must lie from 0 to 5, as a larger value would run past the end of the list. FirstSteps(3)
// gives GUIDANCE, ANY_FORMAT and CHARACTERS_CREATION.
std::vector<FlowStep> FirstSteps(int n)
{
    const std::vector<FlowStep> all{FlowStep::GUIDANCE, FlowStep::ANY_FORMAT, FlowStep::CHARACTERS_CREATION, FlowStep::SCRIPTING,
                                FlowStep::VALIDATION};
    return {all.begin(), all.begin() + n};
}

} // namespace

// The stations of flows of one, three and five steps, at each end and in the middle.
TEST(FooterFlowPlanTest, StationsForFlowsOfOneThreeAndFiveSteps)
{
    struct Case {
        std::vector<FlowStep> flow;
        int cursor;
        std::vector<Station> stations;
        bool previous;
    };
    // Stations before the cursor are Past, the one at it Current and later ones Future. The
    // closing flag of a station marks a separator after it: set on all but the last, and on none
    // when the flow has a single step. That flow also gets a CP_editor station at index 1 that is
    // not in its list.
    const Case cases[] = {
        {{FlowStep::SHORT_FORMAT}, 0,
         {{0, "CP_format", Look::Current, false}, {1, "CP_editor", Look::Future, false}}, false},
        {{FlowStep::FREE_MODE_SETTINGS, FlowStep::VALIDATION, FlowStep::EDITION_PAGE}, 0,
         {{0, "CP_composition", Look::Current, true}, {1, "CP_editor", Look::Future, true},
          {2, "N / A", Look::Future, false}}, false},
        {{FlowStep::FREE_MODE_SETTINGS, FlowStep::VALIDATION, FlowStep::EDITION_PAGE}, 2,
         {{0, "CP_composition", Look::Past, true}, {1, "CP_editor", Look::Past, true},
          {2, "N / A", Look::Current, false}}, true},
        {FirstSteps(5), 2,
         {{0, "N / A", Look::Past, true}, {1, "CP_format", Look::Past, true}, {2, "CP_characters", Look::Current, true},
          {3, "CP_script", Look::Future, true}, {4, "CP_editor", Look::Future, false}}, true},
        {FirstSteps(5), 4,
         {{0, "N / A", Look::Past, true}, {1, "CP_format", Look::Past, true}, {2, "CP_characters", Look::Past, true},
          {3, "CP_script", Look::Past, true}, {4, "CP_editor", Look::Current, false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flow.size() << " steps, cursor " << c.cursor);
        EXPECT_EQ(FooterFlowPlan::Plan(c.flow, c.cursor), c.stations);
        EXPECT_EQ(FooterFlowPlan::PreviousShown(c.cursor), c.previous);
    }
    // Several steps share a label, and steps without one give "N / A" instead of an empty text.
    const std::pair<FlowStep, const char*> labels[] = {
        {FlowStep::LONG_FORMAT, "CP_format"}, {FlowStep::NEW_CHARACTER, "CP_characters"}, {FlowStep::COMPOSING, "CP_composition"},
        {FlowStep::NEW_PROJECT, "N / A"},     {FlowStep::EDITION_PROJECT, "N / A"},       {FlowStep::TYPE_OF_PROJECT, "N / A"},
    };
    for (const auto& [step, key] : labels)
        EXPECT_EQ(FooterFlowPlan::LabelKey(step), QString::fromLatin1(key)) << StateManager::StepName(step).toStdString();
}

TEST_F(ChromeTest, FooterDrawsTheFlowAndReusesItsStations)
{
    FooterFlowHandler footer;
    footer.show();
    auto five = std::make_shared<UserFlow>(FirstSteps(5));
    machine->ChangeUserFlow(five);
    machine->NextStep();
    machine->NextStep(); // on the third station
    ASSERT_EQ(footer.Items().size(), 5u);
    EXPECT_TRUE(footer.Previous()->isVisibleTo(&footer));
    const Look looks[] = {Look::Past, Look::Past, Look::Current, Look::Future, Look::Future};
    int separators = 0;
    for (int i = 0; i < 5; ++i) {
        FooterFlowItem* item = footer.Items()[i];
        EXPECT_EQ(item->CurrentLook(), looks[i]) << i;
        EXPECT_EQ(item->Number(), i + 1);
        EXPECT_FALSE(item->CheckMarkShown());
        separators += item->Separator()->isVisibleTo(&footer);
    }
    EXPECT_EQ(separators, 4);
    EXPECT_FALSE(footer.Items()[4]->Separator()->isVisibleTo(&footer));
    // Past: red ring; current: red disc, white number; future: grey ring.
    EXPECT_EQ(footer.Items()[0]->CircleBorderWidth(), 1);
    EXPECT_EQ(footer.Items()[0]->CircleColor(), footer.Items()[0]->red);
    EXPECT_EQ(footer.Items()[2]->CircleBorderWidth(), 0);
    EXPECT_EQ(footer.Items()[2]->NumberColor(), QColor(Qt::white));
    EXPECT_EQ(footer.Items()[3]->CircleColor(), footer.Items()[3]->grey);
    // The row reads station 0, separator 0, station 1, ... in the flow's order.
    const auto order = footer.RowOrder();
    // Five stations and four separators make 9 entries: station i at 2i, its separator at 2i + 1.
    // The last station is at 8, and order[9] would lie outside the list, hence the i < 4 below.
    ASSERT_EQ(order.size(), 9u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(order[2 * i], footer.Items()[i]) << i;
        if (i < 4)
            EXPECT_EQ(order[2 * i + 1], footer.Items()[i]->Separator()) << i;
    }

    // A shorter flow puts two stations away; the long one takes them back without making more.
    machine->ChangeUserFlow(std::make_shared<UserFlow>(FirstSteps(3)));
    EXPECT_EQ(footer.Items().size(), 3u);
    // 5 - 3 = 2 stations wait in the pool, and 3 stations with 2 separators fill the row. Previous
    // is hidden because the new flow starts at 0.
    EXPECT_EQ(footer.PoolSize(), 2u);
    EXPECT_FALSE(footer.Previous()->isVisibleTo(&footer));
    EXPECT_EQ(footer.RowOrder().size(), 5u);
    machine->ChangeUserFlow(five);
    EXPECT_EQ(footer.Items().size(), 5u);
    EXPECT_EQ(footer.PoolSize(), 0u);
    // Still 5, the most stations needed at once; two more would have been counted if the pool were
    // passed over.
    EXPECT_EQ(footer.CreatedCount(), 5);

    // One step: the step and the editor's station, last in the row, without separators.
    machine->ChangeUserFlow(std::make_shared<UserFlow>(std::vector<FlowStep>{FlowStep::SHORT_FORMAT}));
    ASSERT_EQ(footer.Items().size(), 2u);
    // The station comes from the plan, not from the flow's list, and takes number 2 although the
    // flow has one step.
    EXPECT_EQ(footer.Items()[1]->LabelText(), GameManager::GetSafeTextForKey(QStringLiteral("CP_editor")));
    EXPECT_EQ(footer.Items()[1]->Number(), 2);
    EXPECT_EQ(footer.RowOrder().back(), footer.Items()[1]);
    EXPECT_EQ(footer.RowOrder().size(), 2u);
}

TEST_F(ChromeTest, FooterButtonsMoveTheProjectFlow)
{
    FooterFlowHandler footer;
    footer.show();
    machine->ChangeUserFlow(std::make_shared<UserFlow>(FirstSteps(3)));
    // The click goes to the machine, whose step event then makes the footer show Previous; back at
    // the first step it is hidden again.
    QTest::mouseClick(footer.Next(), Qt::LeftButton);
    EXPECT_EQ(machine->GetCurrentStep(), FlowStep::ANY_FORMAT);
    EXPECT_TRUE(footer.Previous()->isVisibleTo(&footer));
    QTest::mouseClick(footer.Previous(), Qt::LeftButton);
    EXPECT_EQ(machine->GetCurrentStep(), FlowStep::GUIDANCE);
    EXPECT_FALSE(footer.Previous()->isVisibleTo(&footer));
}

TEST_F(ChromeTest, TopTabsFollowTheTabAndMoveTheirUnderline)
{
    QWidget bar;
    bar.resize(600, 72);
    NavBarButton projects(Tab::OPEN_PROJECT, ChromeIcon::Projects, QStringLiteral("GE_tab_projects"), &bar);
    NavBarButton create(Tab::CREATE_PROJECT, ChromeIcon::Create, QStringLiteral("GE_tab_create"), &bar);
    projects.setGeometry(0, 0, 190, 72);
    create.setGeometry(190, 0, 190, 72);
    bar.show();
    EXPECT_TRUE(projects.IsFocused());
    EXPECT_EQ(projects.BarOffsets(), NavBarButton::ActiveBar);
    EXPECT_EQ(create.BarOffsets(), NavBarButton::InactiveBar);

    int raised = 0;
    auto counter = StateManager::OnTabChanged.Subscribe([&](Tab) { ++raised; });
    QTest::mouseClick(&projects, Qt::LeftButton); // already the tab: nothing changes
    EXPECT_EQ(raised, 0);

    QTest::mouseClick(&create, Qt::LeftButton);
    EXPECT_EQ(machine->GetCurrentTab(), Tab::CREATE_PROJECT);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(create.IsFocused());
    EXPECT_FALSE(projects.IsFocused());
    Step(4); // part way
    const UI::UnderlineOffsets midway = create.BarOffsets();
    // The lower left corner travels from 85, the inactive inset, to 0. Strictly between the two
    // means the animation is running, neither finished nor skipped.
    EXPECT_GT(midway.lowerLeft.x(), 0.0);
    EXPECT_LT(midway.lowerLeft.x(), 85.0);

    // A second change within 0.2 s takes over from where the first one is.
    QTest::mouseClick(&projects, Qt::LeftButton);
    // No step has run since the click, so the bar must stand where it was. One step later its
    // inset grows back towards 85, which shows that the return started from the midway point.
    EXPECT_EQ(create.BarOffsets(), midway);
    Step(1);
    EXPECT_GT(create.BarOffsets().lowerLeft.x(), midway.lowerLeft.x());
    Step(20);
    EXPECT_EQ(create.BarOffsets(), NavBarButton::InactiveBar);
    EXPECT_EQ(projects.BarOffsets(), NavBarButton::ActiveBar);
    // Inactive insets of 85 on both sides of 190 leave 190 - 170 = 20. The bar is 4 high at the
    // bottom of 72, so it starts at 68.
    EXPECT_EQ(create.Bar()->geometry(), QRect(85, 68, 20, 4));
    EXPECT_EQ(projects.Bar()->geometry(), QRect(0, 68, 190, 4));
}

TEST_F(ChromeTest, SideBarTabsSwitchTheirPanels)
{
    EditionSideBar sideBar(SideBarState::Properties);
    sideBar.show();
    EXPECT_EQ(sideBar.GetCurrentTab(), SideBarState::Properties);
    EXPECT_TRUE(StateElementAdapter::IsShown(sideBar.PanelWidget(SideBarState::Properties)));
    EXPECT_FALSE(StateElementAdapter::IsShown(sideBar.PanelWidget(SideBarState::Pages)));
    EXPECT_TRUE(sideBar.Tab(SideBarState::Properties)->IsFocused());

    QTest::mouseClick(sideBar.Tab(SideBarState::Library), Qt::LeftButton);
    EXPECT_EQ(sideBar.GetCurrentTab(), SideBarState::Library);
    EXPECT_TRUE(StateElementAdapter::IsShown(sideBar.PanelWidget(SideBarState::Library)));
    EXPECT_FALSE(StateElementAdapter::IsShown(sideBar.PanelWidget(SideBarState::Properties)));
    EXPECT_TRUE(sideBar.Tab(SideBarState::Library)->IsFocused());
    EXPECT_FALSE(sideBar.Tab(SideBarState::Properties)->IsFocused());
    // The library panel says it is empty rather than showing nothing.
    auto* empty = sideBar.PanelWidget(SideBarState::Library)->findChild<QLabel*>(QStringLiteral("SidePanelLibraryEmpty"));
    ASSERT_NE(empty, nullptr);
    Step(20);
    EXPECT_EQ(sideBar.Tab(SideBarState::Library)->BarOffsets(), EditionSideTab::ActiveBar);

    // New pictures bring the library forward only while a page is edited.
    int emptyStates = 0;
    Testing::HookGuard emptyState(EditionSideBar::HandleEmptyState, [&] { ++emptyStates; });
    sideBar.DisplayTab(SideBarState::Pages);
    // There is no project flow yet, so the machine reports CHARACTERS_CREATION rather than
    // EDITION_PAGE and the tab stays on Pages.
    sideBar.HandleLocalAssetUpdated();
    EXPECT_EQ(sideBar.GetCurrentTab(), SideBarState::Pages);
    machine->ChangeUserFlow(std::make_shared<UserFlow>(std::vector<FlowStep>{FlowStep::EDITION_PAGE}));
    Event<> pictures;
    sideBar.SubscribeLocalAssets(pictures);
    pictures.Raise();
    EXPECT_EQ(sideBar.GetCurrentTab(), SideBarState::Library);
    // The count covers both updates, so the one outside page editing did not call the hook.
    EXPECT_EQ(emptyStates, 1);
}

TEST_F(ChromeTest, PanelWithoutSideBarStaysAsItIs)
{
    QWidget panel;
    // A null side bar and an empty list are accepted; the element is then not shown. Attach takes
    // over the element and hands back a plain pointer for the check.
    auto* element = StateElementAdapter::Attach(&panel, std::make_unique<EditionSidePanel>(nullptr, std::vector<SideBarState>{}));
    EXPECT_FALSE(element->IsShown());
}

namespace {

// The toolkit's layers on a canvas-sized root, for the alert and modal tests.
class ChromeModalTest : public ChromeTest {
protected:
    void SetUp() override
    {
        ChromeTest::SetUp();
        root.resize(1366, 768);
        layers = Utilities::InstallUiLayers(&root);
        root.show();
    }
    // Runs 30 steps for the alert to open, then looks it up through the current modal. Returns
    // null when no modal is open or its content is of another kind, so callers assert before using
    // it, and fetch it anew after each click.
    Utilities::AlertModal* ShownAlert()
    {
        Step(30);
        Utilities::Modal* host = Utilities::ModalManager::currentModal();
        return host ? qobject_cast<Utilities::AlertModal*>(host->Content()) : nullptr;
    }
    QWidget root;
    Utilities::UiLayers layers;
};

} // namespace

TEST_F(ChromeModalTest, QuitAsksFirstAndSavesBeforeLeaving)
{
    int quits = 0;
    QuitButton::Quit = [&] { ++quits; };
    QPushButton button;
    new QuitButton(&button);

    button.click();
    Utilities::AlertModal* alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    alert->Cancel();
    Step(30);
    EXPECT_EQ(quits, 0);

    // A failed save keeps the application running.
    int saves = 0;
    LeaveProject::SetSaver([&] {
        ++saves;
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("disk full"));
    });
    button.click();
    alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    alert->OnClick();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(quits, 0);

    // Both counters run on through the test, so success brings saves to 2 and quits to its first
    // 1.
    LeaveProject::SetSaver([&] {
        ++saves;
        return Result::Ok();
    });
    Step(30);
    button.click();
    alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    alert->OnClick();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(quits, 1);
}

TEST_F(ChromeModalTest, SidePanelIsMadeOnceAndAgainAfterItWent)
{
    int made = 0;
    QPushButton open;
    auto* opener = new SidePanelModalOnClick(&open, [&] {
        ++made;
        auto* panel = new QWidget;
        panel->resize(400, 600);
        auto* exit = new QPushButton(panel);
        exit->setObjectName(QStringLiteral("Exit"));
        new ModalExitButton(exit);
        return panel;
    });
    open.click();
    Step(40);
    ASSERT_EQ(made, 1);
    // content turns false by itself when the panel is deleted, so it can be tested after the exit.
    ASSERT_TRUE(opener->content);
    EXPECT_EQ(Utilities::ModalManager::currentModal()->Content(), opener->content.data());

    auto* exit = opener->content->findChild<QPushButton*>(QStringLiteral("Exit"));
    exit->click();
    Step(60);
    // Objects given to deleteLater die when their DeferredDelete events are handled. Sending those
    // events here makes sure the panel is gone before content is checked, and the next click then
    // has to build a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(opener->content); // the modal put its content away
    open.click();
    Step(40);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(opener->content);
}

TEST_F(ChromeTest, OptionsOpenOnlyAWebPrivacyPage)
{
    struct Case {
        const char* setting;
        bool shown;
    };
    const Case cases[] = {
        {nullptr, false},
        {"", false},
        {"https://vexo.example.org/privacy", true},
        {"http://vexo.example.org/privacy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        // Preferences outlast a round, so the key is deleted explicitly for the round that needs
        // it absent.
        if (c.setting)
            Platform::Preferences::SetString(OptionButton::PreferenceKey, QString::fromLatin1(c.setting));
        else
            Platform::Preferences::DeleteKey(OptionButton::PreferenceKey);
        QList<QUrl> opened;
        OptionButton::OpenUrl = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        QWidget window;
        auto* button = new QPushButton(&window);
        auto* option = new OptionButton(button);
        window.show();
        EXPECT_EQ(button->isVisible(), c.shown);
        // Drops lines logged while the button was built, so the last line below belongs to
        // OnClick.
        log.clear();
        // Called directly so that the hidden button is tried too: the handler refuses such a
        // setting by itself and logs it.
        option->OnClick();
        if (c.shown) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.front().toString(), QString::fromLatin1(c.setting));
        } else {
            EXPECT_TRUE(opened.isEmpty());
            ASSERT_FALSE(log.isEmpty());
            EXPECT_TRUE(log.back().contains(QStringLiteral("Failed to get data privacy page URL: ")));
        }
    }
}
