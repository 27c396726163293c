#pragma once

#include "navigation/StateManager.h"

#include <vector>

namespace VEXO::Navigation {

// An ordered list of steps with a cursor. The cursor lives in the flow, so a flow used twice
// continues where it was unless it is reset.
class UserFlow {
public:
    using Step = StateManager::ProjectCreationStep;

    UserFlow() = default;
    explicit UserFlow(std::vector<Step> steps) : flow(std::move(steps)) {}

    void Init(int currentStepId);
    // Advances unless on the last step; the last step is never passed.
    Step Next();
    // After a jump out of the list, only comes back to the position before the jump.
    Step Previous();
    // Goes to the first position holding `step`; a step the list does not hold is reached
    // "out of flow" and the cursor stays where it was.
    void GoTo(Step step);
    Step GetCurrentStep();
    int CurrentStepId() const { return currentStepId; }
    bool IsOutOfFlow() const { return isOutOfFlow; }
    bool Holds(Step step) const;

    std::vector<Step> flow;

private:
    int currentStepId = 0;
    Step currentStep = Step::NEW_PROJECT;
    bool isOutOfFlow = false;
};

} // namespace VEXO::Navigation
