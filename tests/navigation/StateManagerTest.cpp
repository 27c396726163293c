/*
 * Drives one StateManager through its project flows, creation flow and tabs, and compares the
 * events it raises with the steps, tabs and cursors it reports afterwards. The events are static
 * members, so listeners subscribe to the class and hear whichever machine acts. The project flows
 * come from the machine's own library, so the expected steps repeat the packaged lists. The last
 * tests start StepElement and TabElement objects and check that their shown state follows the same
 * events.
 */
#include "navigation/FlowLibrary.h"
#include "navigation/StateManager.h"
#include "navigation/StepElement.h"
#include "navigation/TabElement.h"
#include "navigation/UserFlow.h"

#include "core/Log.h"

#include "support/LogCapture.h"
#include "support/TempDataDir.h"

#include <memory>
#include <vector>

using namespace VEXO;
using namespace VEXO::Navigation;
using PStep = StateManager::ProjectCreationStep;
using Tab = StateManager::NavBarTabState;
using ProjectType = Serialization::ProjectData::ProjectType;

namespace {

// A step machine on the packaged lists, with every event recorded.
class StateManagerTest : public Testing::DataDirTest {
protected:
    // The recorders are subscribed after the machine is built, so a test starts with empty lists.
    // OnTabChanged is left to ListenToTabs, because having a listener changes what DisplayTab
    // does.
    void SetUp() override
    {
        DataDirTest::SetUp();
        machine = std::make_unique<StateManager>();
        subs.push_back(StateManager::OnStepChanged.Subscribe([this](PStep s) { steps.push_back(s); }));
        subs.push_back(StateManager::OnCreationStepChanged.Subscribe([this](PStep s) { creationSteps.push_back(s); }));
        subs.push_back(StateManager::OnSaveProjectRequested.Subscribe([this] { ++saves; }));
    }
    void ListenToTabs()
    {
        subs.push_back(StateManager::OnTabChanged.Subscribe([this](Tab t) { tabs.push_back(t); }));
    }
    // Returns a shared pointer, so once the flow is handed to the machine both work on one cursor,
    // which the test can read after a machine call.
    std::shared_ptr<UserFlow> Flow(ProjectType type) const { return machine->Flows().ForType(type); }

    std::unique_ptr<StateManager> machine;
    std::vector<Subscription> subs;
    std::vector<PStep> steps, creationSteps;
    std::vector<Tab> tabs;
    int saves = 0;
};

TEST_F(StateManagerTest, ChangeUserFlowAnnouncesTheFirstStepAndNextPreviousRequestASave)
{
    auto shortFlow = Flow(ProjectType::SHORT);
    shortFlow->Next(); // a cursor left over from an earlier use
    // Changing the flow rewinds it: the cursor stands at 1 after Next, yet SHORT_FORMAT at 0 is
    // announced. No save is requested for this.
    machine->ChangeUserFlow(shortFlow);
    EXPECT_EQ(machine->GetUserFlow(), shortFlow);
    EXPECT_EQ(steps, (std::vector<PStep>{PStep::SHORT_FORMAT}));
    EXPECT_EQ(saves, 0);

    // The list has four steps, so the cursor goes 1, 2, 3 and stays at 3. The fourth call still
    // raises the step and a save, which gives five announcements with the first one and four
    // saves.
    for (int i = 0; i < 4; ++i)
        machine->NextStep();
    EXPECT_EQ(steps, (std::vector<PStep>{PStep::SHORT_FORMAT, PStep::CHARACTERS_CREATION, PStep::VALIDATION,
                                        PStep::EDITION_PAGE, PStep::EDITION_PAGE}))
        << "the last step is announced again";
    EXPECT_EQ(saves, 4);

    machine->PreviousStep();
    EXPECT_EQ(steps.back(), PStep::VALIDATION);
    EXPECT_EQ(saves, 5);
    EXPECT_EQ(machine->GetCurrentStep(), PStep::VALIDATION);
    EXPECT_EQ(machine->CurrentAnnouncedStep(), PStep::VALIDATION);
}

TEST_F(StateManagerTest, GoToStepOutOfFlowAndBackWritesNothing)
{
    machine->ChangeUserFlow(Flow(ProjectType::LONG));
    machine->GoToStep(PStep::CHARACTERS_CREATION);
    // NEW_CHARACTER lies outside the LONG list, so this is a jump that leaves the cursor on
    // CHARACTERS_CREATION; PreviousStep then ends the jump instead of moving one step further
    // back.
    machine->GoToStep(PStep::NEW_CHARACTER);
    EXPECT_EQ(machine->GetCurrentStep(), PStep::NEW_CHARACTER);
    EXPECT_EQ(saves, 0) << "GoToStep writes nothing";
    machine->PreviousStep();
    EXPECT_EQ(steps, (std::vector<PStep>{PStep::GUIDANCE, PStep::CHARACTERS_CREATION, PStep::NEW_CHARACTER,
                                        PStep::CHARACTERS_CREATION}));

    auto freeFlow = Flow(ProjectType::FREE);
    machine->GoToStep(PStep::EDITION_PROJECT, freeFlow);
    EXPECT_EQ(machine->GetUserFlow(), freeFlow) << "a given flow becomes the project flow";
    EXPECT_EQ(steps.back(), PStep::EDITION_PROJECT);
    EXPECT_EQ(freeFlow->CurrentStepId(), 2);
}

TEST_F(StateManagerTest, WithoutAProjectFlowOnlyTheLogHearsOfIt)
{
    Testing::LogCapture log;
    machine->GoToStep(PStep::NEW_PROJECT);
    machine->NextStep();
    machine->PreviousStep();
    const QStringList lines = log.lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("Current flow null, you are probably already on home page.")));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(saves, 0);
    // With no flow the machine reports CHARACTERS_CREATION as its step, a fallback the element
    // tests below rely on.
    EXPECT_EQ(machine->GetCurrentStep(), PStep::CHARACTERS_CREATION);
}

TEST_F(StateManagerTest, CreationFlowAdvancesAndOpensTheCreateTab)
{
    ListenToTabs();
    EXPECT_EQ(machine->GetCurrentCreationStep(), PStep::NEW_PROJECT);
    machine->NextCreationStep();
    EXPECT_EQ(creationSteps, (std::vector<PStep>{PStep::TYPE_OF_PROJECT}));
    EXPECT_EQ(tabs, (std::vector<Tab>{Tab::CREATE_PROJECT}));
    machine->PreviousCreationStep();
    machine->NextCreationStep();
    machine->ResetCreationFlow();
    EXPECT_EQ(creationSteps, (std::vector<PStep>{PStep::TYPE_OF_PROJECT, PStep::NEW_PROJECT, PStep::TYPE_OF_PROJECT,
                                                PStep::NEW_PROJECT}));
    EXPECT_EQ(tabs.size(), 1u) << "the same tab is not announced twice";
    EXPECT_TRUE(steps.empty()) << "the creation flow does not touch the project flow";
}

TEST_F(StateManagerTest, TabIsStoredOnlyWhileSomeoneListens)
{
    machine->DisplayTab(Tab::ACTIVE_PROJECT);
    EXPECT_EQ(machine->GetCurrentTab(), Tab::OPEN_PROJECT) << "no listener: not even stored";
    ListenToTabs();
    machine->DisplayTab(Tab::OPEN_PROJECT);
    EXPECT_TRUE(tabs.empty()) << "the current tab raises nothing";
    machine->OpenActiveProjectTab();
    EXPECT_EQ(tabs, (std::vector<Tab>{Tab::ACTIVE_PROJECT}));
    EXPECT_EQ(machine->GetCurrentTab(), Tab::ACTIVE_PROJECT);
}

TEST_F(StateManagerTest, FirstMachineIsTheInstanceAndResetsItsCreationFlow)
{
    auto flows = std::make_shared<FlowLibrary>();
    ASSERT_TRUE(FlowLibrary::LoadPackaged(*flows));
    // Puts the cursor at 1, so that a rewind to 0 can be told from a flow nobody touched.
    flows->creation->Next();
    {
        StateManager second(flows);
        EXPECT_EQ(StateManager::Instance(), machine.get());
        EXPECT_EQ(flows->creation->CurrentStepId(), 1) << "a second machine leaves the flow alone";
    }
    // Destroying the instance clears the pointer, and the next machine built takes its place and
    // rewinds its creation flow.
    machine.reset();
    EXPECT_EQ(StateManager::Instance(), nullptr);
    StateManager third(flows);
    EXPECT_EQ(StateManager::Instance(), &third);
    EXPECT_EQ(flows->creation->CurrentStepId(), 0);
    EXPECT_TRUE(creationSteps.empty()) << "the reset is not announced";
}

TEST_F(StateManagerTest, StepNamesRoundTrip)
{
    // The cast needs step values that run from 0 to StepCount - 1 without gaps.
    for (int i = 0; i < StateManager::StepCount; ++i) {
        const auto step = static_cast<PStep>(i);
        EXPECT_EQ(StateManager::StepFromName(StateManager::StepName(step)), step);
    }
    EXPECT_EQ(StateManager::StepName(PStep::ANY_FORMAT), QStringLiteral("ANY_FORMAT"));
    // Names match by exact case, and an unknown name gives an empty optional rather than some
    // default step.
    EXPECT_FALSE(StateManager::StepFromName(QStringLiteral("edition_page")).has_value());
}

TEST_F(StateManagerTest, StepElementsFollowTheirFlow)
{
    // Made before any project flow: shown only when its mask holds CHARACTERS_CREATION.
    StepElement characters({PStep::CHARACTERS_CREATION});
    StepElement editing({PStep::EDITION_PAGE, PStep::EDITION_PROJECT});
    // The second argument makes the element follow creation steps instead of project steps.
    StepElement typeDialog({PStep::TYPE_OF_PROJECT}, true);
    for (auto* e : {&characters, &editing, &typeDialog})
        e->Start(nullptr);
    EXPECT_TRUE(characters.IsShown());
    EXPECT_FALSE(editing.IsShown());
    EXPECT_FALSE(typeDialog.IsShown());

    machine->NextCreationStep();
    EXPECT_TRUE(typeDialog.IsShown());
    machine->ChangeUserFlow(Flow(ProjectType::SHORT));
    EXPECT_FALSE(characters.IsShown());
    machine->GoToStep(PStep::EDITION_PAGE);
    EXPECT_TRUE(editing.IsShown());
    EXPECT_TRUE(typeDialog.IsShown()) << "project steps leave creation elements alone";

    // Taken as a base, since the fixture and the elements above have subscriptions of their own.
    const auto before = StateManager::OnStepChanged.SubscriberCount();
    {
        StepElement transient({PStep::VALIDATION});
        transient.Start(nullptr);
        EXPECT_EQ(StateManager::OnStepChanged.SubscriberCount(), before + 1);
    }
    EXPECT_EQ(StateManager::OnStepChanged.SubscriberCount(), before) << "a destroyed element unsubscribes";
    // VALIDATION is not in its mask and would hide it, but after UnSubscribe the last state stays.
    editing.UnSubscribe();
    machine->GoToStep(PStep::VALIDATION);
    EXPECT_TRUE(editing.IsShown()) << "no longer listening";
}

TEST_F(StateManagerTest, TabElementsFollowTheTab)
{
    TabElement projects({Tab::OPEN_PROJECT});
    TabElement active({Tab::ACTIVE_PROJECT});
    projects.Start(nullptr);
    active.Start(nullptr);
    EXPECT_TRUE(projects.IsShown());
    EXPECT_FALSE(active.IsShown());
    machine->OpenActiveProjectTab();
    EXPECT_FALSE(projects.IsShown());
    EXPECT_TRUE(active.IsShown());
}

// Uses no fixture, so no machine exists. The mask holds the fallback step, which would show the
// element if a machine were there; a count of 0 also needs earlier tests to have released their
// subscriptions.
TEST(StepElementAlone, WithoutAStepMachineNothingIsApplied)
{
    StepElement element({PStep::CHARACTERS_CREATION});
    element.Start(nullptr);
    EXPECT_FALSE(element.IsShown());
    EXPECT_EQ(StateManager::OnStepChanged.SubscriberCount(), 0u);
}

} // namespace
