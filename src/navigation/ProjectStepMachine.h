#pragma once

#include "core/Event.h"
#include "core/ProjectManager.h"

namespace VEXO::Navigation {

class StateManager;

// Plugs the step machine into the project store: the store hears every project step, makes
// the flow of a project's type current, resumes at the stored step and shows the projects tab;
// the machine's next and previous steps write the open project's "project.xml".
// Both managers must outlive it; made by the scene once both exist.
class ProjectStepMachine : public ProjectManager::StepMachine {
public:
    ProjectStepMachine(StateManager& machine, ProjectManager& projects);
    ~ProjectStepMachine() override;
    ProjectStepMachine(const ProjectStepMachine&) = delete;
    ProjectStepMachine& operator=(const ProjectStepMachine&) = delete;

    Subscription SubscribeProjectStep(std::function<void(int)> handler) override;
    bool HasProjectFlow() const override;
    void ChangeUserFlow(ProjectManager::ProjectType type) override;
    // A stored number outside the steps is logged and leaves the flow where it is.
    void GoToStep(int step) override;
    void ShowOpenProjectTab() override;

private:
    StateManager& machine_;
    ProjectManager& projects_;
    Subscription saveRequested_;
};

} // namespace VEXO::Navigation
