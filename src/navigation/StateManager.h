#pragma once

#include "core/Event.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace VEXO::Navigation {

class FlowLibrary;
class UserFlow;

// The step machine: the step of the creation screens shown before a project exists, the step
// of the open project's flow, and the top tab. Screens show and hide themselves by listening
// to these states; none opens another.
class StateManager {
public:
    // Stored in the project record as its number: never renumber.
    enum class ProjectCreationStep {
        NEW_PROJECT = 0,
        TYPE_OF_PROJECT = 1,
        SHORT_FORMAT = 2,
        GUIDANCE = 3,
        CHARACTERS_CREATION = 4,
        SCRIPTING = 5,
        COMPOSING = 6,
        NEW_CHARACTER = 7,
        LONG_FORMAT = 8,
        VALIDATION = 9,
        EDITION_PROJECT = 10,
        EDITION_PAGE = 11,
        FREE_MODE_SETTINGS = 12,
        ANY_FORMAT = 13,
    };
    static constexpr int StepCount = 14;

    enum class NavBarTabState { OPEN_PROJECT = 0, CREATE_PROJECT = 1, ACTIVE_PROJECT = 2 };

    template <class T>
    using StateChanged = std::function<void(T)>;

    // A step of the project flow was announced (also when it equals the previous one).
    static Event<ProjectCreationStep> OnStepChanged;
    // A step of the creation flow was announced.
    static Event<ProjectCreationStep> OnCreationStepChanged;
    static Event<NavBarTabState> OnTabChanged;
    // Raised after NextStep and PreviousStep announce their step: the project store writes the
    // active project's "project.xml" (GoToStep writes nothing).
    static Event<> OnSaveProjectRequested;

    // Loads the packaged step lists (data/flows.json); a bad file is logged and leaves
    // one-step lists, so no list is ever empty.
    StateManager();
    explicit StateManager(std::shared_ptr<FlowLibrary> flows);
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // The first live step machine; a later one does not install itself. Null when none exists.
    static StateManager* Instance();

    // The step lists this machine was made with: `creation` and one per project type.
    const FlowLibrary& Flows() const { return *flows_; }

    void NextStep();
    void PreviousStep();
    // `flow`, when given, becomes the project flow. Writes nothing to disk.
    void GoToStep(ProjectCreationStep step, std::shared_ptr<UserFlow> flow = nullptr);
    // Makes `newFlow` the project flow from its first step and announces that step.
    void ChangeUserFlow(std::shared_ptr<UserFlow> newFlow);
    void DisplayStep(ProjectCreationStep step);
    // The project flow's current step; CHARACTERS_CREATION while there is no project flow.
    ProjectCreationStep GetCurrentStep() const;
    std::shared_ptr<UserFlow> GetUserFlow() const { return currentProjectFlow; }
    std::shared_ptr<UserFlow> CurrentProjectFlow() const { return currentProjectFlow; }

    void NextCreationStep();
    void PreviousCreationStep();
    void ResetCreationFlow();
    void DisplayCreationStep(ProjectCreationStep step);
    ProjectCreationStep GetCurrentCreationStep() const;

    // Stores and announces a different tab, only while someone listens.
    void DisplayTab(NavBarTabState state);
    NavBarTabState GetCurrentTab() const { return tabState; }
    void OpenActiveProjectTab();

    // The last steps announced on each flow.
    ProjectCreationStep CurrentAnnouncedStep() const { return currentStep; }
    ProjectCreationStep CurrentAnnouncedCreationStep() const { return currentCreationStep; }

    // Member names as the step lists and logs write them ("EDITION_PAGE").
    static QString StepName(ProjectCreationStep step);
    static std::optional<ProjectCreationStep> StepFromName(const QString& name);

private:
    std::shared_ptr<FlowLibrary> flows_;
    std::shared_ptr<UserFlow> creation;
    std::shared_ptr<UserFlow> currentProjectFlow;
    NavBarTabState tabState = NavBarTabState::OPEN_PROJECT;
    ProjectCreationStep currentStep = ProjectCreationStep::NEW_PROJECT;
    ProjectCreationStep currentCreationStep = ProjectCreationStep::NEW_PROJECT;
};

} // namespace VEXO::Navigation
