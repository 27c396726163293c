/*
 * Ties a panel to the selector's step: the subscription brings later changes, and a direct call
 * applies the step already reached.
 */
#include "navigation/profiles/UserElement.h"

namespace VEXO::Navigation {

void UserElement::Subscribe()
{
    UserSelector* selector = UserSelector::Instance();
    if (!selector)
        return;
    subscription_ = UserSelector::OnUserStepChanged.Subscribe([this](Step step) { HandleStepChanged(step); });
    HandleStepChanged(selector->GetCurrentStep());
}

} // namespace VEXO::Navigation
