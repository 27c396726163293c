/*
 * Joins the project store to the step machine and follows a step from the machine into the active
 * project, onto disk and back when the project is reopened. ProjectStepMachine is the link between
 * the two: step changes reach the project's creationStepState, and opening or closing a project
 * moves the machine. The tests compare the value in memory with the one in project.xml, because
 * not every step change is written. A separate first test checks the remap of stored steps against
 * the lists of each project type.
 */
#include "navigation/FlowLibrary.h"
#include "navigation/ProjectStepMachine.h"
#include "navigation/StateManager.h"
#include "navigation/UserFlow.h"

#include "core/fixtures/StoreFixture.h"

#include <memory>

using namespace VEXO;
using namespace VEXO::Navigation;
using FlowStep = StateManager::ProjectCreationStep;
using Tab = StateManager::NavBarTabState;
using ProjectType = Serialization::ProjectData::ProjectType;
using Format = Serialization::ProjectData::Format;

namespace {

TEST(ProjectStepRemap, EveryResumedStepIsInItsTypesList)
{
    FlowLibrary flows;
    ASSERT_TRUE(FlowLibrary::LoadPackaged(flows));
    // A project stores the steps of its own list, plus the steps its type's remap exists for;
    // every project reaches both editing steps (page selection, the editor's home button).
    struct Case { ProjectType type; Format format; std::vector<FlowStep> remapped; };
    // LONG has two rows because the remap also takes the format into account, and the two formats
    // bring different extra steps.
    const Case cases[] = {
        {ProjectType::SHORT, Format::MEME, {FlowStep::EDITION_PROJECT}},
        {ProjectType::LONG, Format::WAFFLE, {FlowStep::EDITION_PAGE, FlowStep::COMPOSING}},
        {ProjectType::LONG, Format::INFINITE_SCROLLER, {FlowStep::EDITION_PAGE, FlowStep::EDITION_PROJECT}},
        {ProjectType::FREE, Format::FREE, {FlowStep::EDITION_PAGE}},
        {ProjectType::DISCOVER, Format::COMIC_STRIP, {FlowStep::EDITION_PAGE, FlowStep::EDITION_PROJECT}},
        {ProjectType::EXPLORE, Format::BD_STRIP, {FlowStep::EDITION_PAGE, FlowStep::COMPOSING}},
    };
    for (const Case& c : cases) {
        std::vector<FlowStep> stored = flows.ForType(c.type)->flow;
        stored.insert(stored.end(), c.remapped.begin(), c.remapped.end());
        std::vector<FlowStep> results;
        for (FlowStep s : stored)
            for (bool phone : {false, true})
                results.push_back(static_cast<FlowStep>(
                    ProjectManager::RemapStoredStep(c.type, c.format, static_cast<int>(s), phone)));
        EXPECT_TRUE(flows.MissingFromTypeList(c.type, results).isEmpty())
            << int(c.type) << ": " << flows.MissingFromTypeList(c.type, results).join(", ").toStdString();
    }
}

// The project store with the real step machine plugged in.
class ProjectStepMachineTest : public Testing::StoreTest {
protected:
    // The binding takes references to the machine and the store, so both must exist before it is
    // made. The user is created and selected last, and the tests can then create projects at once.
    void SetUp() override
    {
        StoreTest::SetUp();
        Connect();
        steps = std::make_unique<StateManager>();
        binding = std::make_unique<ProjectStepMachine>(*steps, *projects);
        tabs = StateManager::OnTabChanged.Subscribe([this](Tab t) { tabChanges.push_back(t); });
        ASSERT_TRUE(users->NewUser(Profile(QStringLiteral("Alice"))));
        users->SelectUser(Profile(QStringLiteral("Alice")));
    }
    void TearDown() override
    {
        // The binding goes first because it refers to both the machine and the store, and the
        // store is taken down last by the base class.
        binding.reset();
        steps.reset();
        StoreTest::TearDown();
    }
    // Reads project.xml anew instead of asking the open project, so that a step held in memory can
    // be told from one that was written. A failed read gives -1, which is no step and so fails a
    // comparison with one.
    int StoredStepOnDisk() const
    {
        Serialization::ProjectData onDisk;
        const Result read = Serialization::SerialisationManager::LoadProject(
            projects->ActiveProjectPath() + QStringLiteral("/project.xml"), onDisk);
        return read ? onDisk.creationStepState : -1;
    }

    std::unique_ptr<StateManager> steps;
    std::unique_ptr<ProjectStepMachine> binding;
    Subscription tabs;
    std::vector<Tab> tabChanges;
};

TEST_F(ProjectStepMachineTest, StepsReachTheProjectAndNextWritesItsRecord)
{
    ASSERT_TRUE(projects->CreateNewProject(QStringLiteral("Strip"), Format::MEME));
    ASSERT_TRUE(projects->NewShortProject());
    ASSERT_TRUE(projects->ActiveProject());
    EXPECT_EQ(steps->GetCurrentStep(), FlowStep::SHORT_FORMAT) << "the short list is current";

    steps->NextStep();
    EXPECT_EQ(projects->ActiveProject()->creationStepState, int(FlowStep::CHARACTERS_CREATION));
    EXPECT_EQ(StoredStepOnDisk(), int(FlowStep::CHARACTERS_CREATION)) << "next writes project.xml";

    // NEW_CHARACTER is not in the short list. The jump changes the project in memory, and the file
    // keeps the step written by the last NextStep.
    steps->GoToStep(FlowStep::NEW_CHARACTER);
    EXPECT_EQ(projects->ActiveProject()->creationStepState, int(FlowStep::NEW_CHARACTER));
    EXPECT_EQ(StoredStepOnDisk(), int(FlowStep::CHARACTERS_CREATION)) << "a jump writes nothing";
    steps->PreviousStep();
    EXPECT_EQ(StoredStepOnDisk(), int(FlowStep::CHARACTERS_CREATION));
    // The jump has not disturbed the place in the list: PreviousStep leads back to
    // CHARACTERS_CREATION at index 1, and this call goes on to VALIDATION at index 2.
    steps->NextStep();
    EXPECT_EQ(StoredStepOnDisk(), int(FlowStep::VALIDATION));

    auto project = projects->ActiveProject();
    projects->CloseActiveProject();
    EXPECT_EQ(steps->GetCurrentTab(), Tab::OPEN_PROJECT);
    EXPECT_EQ(steps->GetCurrentStep(), FlowStep::NEW_PROJECT) << "out of the last project's flow";
    EXPECT_EQ(steps->GetUserFlow(), steps->Flows().shortFlow) << "the last flow stays current";

    // Reopening resumes at the stored step.
    projects->UpdateAvailableProjects();
    ASSERT_EQ(projects->AvailableProjects().size(), 1u);
    projects->OpenExistingProject(projects->AvailableProjects().front());
    // Gives the opening of the project time to finish before its step is read.
    Step(64);
    ASSERT_TRUE(projects->ActiveProject());
    EXPECT_EQ(steps->GetCurrentStep(), FlowStep::VALIDATION);
    // Resuming also moves the flow's own position, counted from 0: SHORT_FORMAT is 0,
    // CHARACTERS_CREATION is 1 and VALIDATION is 2.
    EXPECT_EQ(steps->Flows().shortFlow->CurrentStepId(), 2);
}

TEST_F(ProjectStepMachineTest, StoredNumbersOutsideTheStepsAreIgnored)
{
    // A fresh long flow stands at GUIDANCE, so finding that step again at the end shows that
    // neither number moved it.
    steps->ChangeUserFlow(steps->Flows().longFlow);
    // Has to exist before the two calls, since it is there to catch what they log.
    Testing::LogCapture log;
    binding->GoToStep(99);
    binding->GoToStep(-1);
    EXPECT_EQ(steps->GetCurrentStep(), FlowStep::GUIDANCE);
    EXPECT_TRUE(log.Contains(QStringLiteral("Stored step 99 is no step")));
}

TEST_F(ProjectStepMachineTest, ClosingWithoutAProjectStillShowsTheProjectsTab)
{
    // Starts from another tab, so that the final check can't pass merely because the projects tab
    // was already open.
    steps->DisplayTab(Tab::CREATE_PROJECT);
    projects->CloseActiveProject();
    EXPECT_EQ(steps->GetCurrentTab(), Tab::OPEN_PROJECT);
}

} // namespace
