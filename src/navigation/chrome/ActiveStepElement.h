#pragma once

#include "core/Event.h"
#include "navigation/StateElement.h"
#include "navigation/StateManager.h"

namespace VEXO::Navigation {

// A chrome part of the open project: shown at some steps of the project flow, and only while
// the top tab is ACTIVE_PROJECT, so it never lies over the project list or the creation form
// when the user looks at another tab with a project open.
class ActiveStepElement : public StateElement<StateManager::ProjectCreationStep> {
public:
    using Step = StateManager::ProjectCreationStep;
    using Tab = StateManager::NavBarTabState;

    explicit ActiveStepElement(std::vector<Step> states = {}) : StateElement(std::move(states)) {}

    void Subscribe() override;
    void UnSubscribe() override;
    void HandleStepChanged(Step newStep) override;
    // Whether the element is shown: its step and the project tab.
    bool IsVisible() const { return visible_; }

private:
    void Apply();

    Step step_ = Step::NEW_PROJECT;
    Tab tab_ = Tab::OPEN_PROJECT;
    bool visible_ = false;
    Subscription steps_;
    Subscription tabs_;
};

} // namespace VEXO::Navigation
