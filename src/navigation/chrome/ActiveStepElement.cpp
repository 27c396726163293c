/*
 * Combines the project step and the top tab into one visibility. Each handler stores its own value
 * and calls Apply, which decides from both, so the events may arrive in either order.
 */
#include "navigation/chrome/ActiveStepElement.h"

#include "navigation/StateElementAdapter.h"

namespace VEXO::Navigation {

void ActiveStepElement::Subscribe()
{
    auto* machine = StateManager::Instance();
    if (!machine)
        return;
    steps_ = StateManager::OnStepChanged.Subscribe([this](Step step) { HandleStepChanged(step); });
    tabs_ = StateManager::OnTabChanged.Subscribe([this](Tab tab) {
        tab_ = tab;
        Apply();
    });
    // Read before the call below, which then applies the current tab and step together.
    tab_ = machine->GetCurrentTab();
    HandleStepChanged(machine->GetCurrentStep());
}

void ActiveStepElement::UnSubscribe()
{
    steps_.Reset();
    tabs_.Reset();
}

void ActiveStepElement::HandleStepChanged(Step newStep)
{
    step_ = newStep;
    Apply();
}

void ActiveStepElement::Apply()
{
    visible_ = tab_ == Tab::ACTIVE_PROJECT && ShouldDisplay(step_);
    StateElementAdapter::Apply(c, visible_);
}

} // namespace VEXO::Navigation
