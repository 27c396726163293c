/*
 * Moves a cursor over a list of steps and can stand on a step outside it. In that case
 * `currentStep` holds the outside step and `currentStepId` the place to return to. Init, Next and
 * Previous end that state, GoTo sets or ends it, and GetCurrentStep turns both into the step to
 * show.
 */
#include "navigation/UserFlow.h"

#include "core/Log.h"

#include <algorithm>

namespace VEXO::Navigation {

void UserFlow::Init(int stepId)
{
    currentStepId = stepId;
    isOutOfFlow = false;
}

UserFlow::Step UserFlow::Next()
{
    if (currentStepId + 1 < static_cast<int>(flow.size()))
        ++currentStepId;
    isOutOfFlow = false;
    return GetCurrentStep();
}

UserFlow::Step UserFlow::Previous()
{
    // After a jump out of the list from position 2, Previous gives position 2 again, while Next
    // would go to 3.
    if (isOutOfFlow)
        isOutOfFlow = false;
    else if (currentStepId > 0)
        --currentStepId;
    return GetCurrentStep();
}

void UserFlow::GoTo(Step step)
{
    const auto it = std::find(flow.begin(), flow.end(), step);
    currentStep = step;
    if (it != flow.end()) {
        currentStepId = static_cast<int>(it - flow.begin());
        isOutOfFlow = false;
    } else {
        isOutOfFlow = true;
    }
}

UserFlow::Step UserFlow::GetCurrentStep()
{
    const bool outOfBounds = currentStepId < 0 || currentStepId >= static_cast<int>(flow.size());
    if (outOfBounds)
        Log::Error(QStringLiteral(
            "Out of bounds. Your flow is empty, or you are trying to reach an undefined step."));
    if (isOutOfFlow)
        return currentStep;
    // Past the end the last step returned stands, rather than reading outside the list.
    if (!outOfBounds)
        currentStep = flow[currentStepId];
    return currentStep;
}

bool UserFlow::Holds(Step step) const
{
    return std::find(flow.begin(), flow.end(), step) != flow.end();
}

} // namespace VEXO::Navigation
