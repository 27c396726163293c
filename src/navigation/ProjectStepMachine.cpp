/*
 * Translates between the project store, which handles steps as plain numbers, and the step
 * machine, which uses its enum. The store's calls come in through the overridden methods; the
 * other way round, a save request from the machine makes the store write the active project's
 * record. The constructor sets up both links, and the destructor clears the store's pointer so
 * that it never outlives this object.
 */
#include "navigation/ProjectStepMachine.h"

#include "core/Log.h"
#include "navigation/FlowLibrary.h"
#include "navigation/StateManager.h"

namespace VEXO::Navigation {

using Step = StateManager::ProjectCreationStep;

ProjectStepMachine::ProjectStepMachine(StateManager& machine, ProjectManager& projects)
    : machine_(machine), projects_(projects)
{
    projects_.SetStepMachine(this);
    saveRequested_ = StateManager::OnSaveProjectRequested.Subscribe([this] {
        if (!projects_.ActiveProject())
            return;
        if (const Result written = projects_.WriteActiveProjectRecord(); !written)
            Log::Error(QStringLiteral("project.xml not written after a step change: %1").arg(written.detail));
    });
}

ProjectStepMachine::~ProjectStepMachine() { projects_.SetStepMachine(nullptr); }

Subscription ProjectStepMachine::SubscribeProjectStep(std::function<void(int)> handler)
{
    return StateManager::OnStepChanged.Subscribe([handler = std::move(handler)](Step step) {
        handler(static_cast<int>(step));
    });
}

bool ProjectStepMachine::HasProjectFlow() const { return machine_.CurrentProjectFlow() != nullptr; }

void ProjectStepMachine::ChangeUserFlow(ProjectManager::ProjectType type)
{
    // NONE has no list of its own, so a flow that is already current restarts at its first step
    // and is announced again.
    if (type == ProjectManager::ProjectType::NONE) {
        if (machine_.CurrentProjectFlow())
            machine_.ChangeUserFlow(machine_.CurrentProjectFlow());
        return;
    }
    machine_.ChangeUserFlow(machine_.Flows().ForType(type));
}

void ProjectStepMachine::GoToStep(int step)
{
    // The cast below checks nothing, so the range is tested here: 13 is the last number let
    // through, 14 and -1 are not.
    if (step < 0 || step >= StateManager::StepCount) {
        Log::Warning(QStringLiteral("Stored step %1 is no step; the flow stays where it is").arg(step));
        return;
    }
    machine_.GoToStep(static_cast<Step>(step));
}

void ProjectStepMachine::ShowOpenProjectTab() { machine_.DisplayTab(StateManager::NavBarTabState::OPEN_PROJECT); }

} // namespace VEXO::Navigation
