/*
 * Ties an element to the top tab: it subscribes, then applies the current tab at once instead of
 * waiting for a change.
 */
#include "navigation/TabElement.h"

namespace VEXO::Navigation {

void TabElement::Subscribe()
{
    auto* machine = StateManager::Instance();
    if (!machine)
        return;
    subscription_ = StateManager::OnTabChanged.Subscribe([this](Tab tab) { HandleStepChanged(tab); });
    HandleStepChanged(machine->GetCurrentTab());
}

void TabElement::UnSubscribe() { subscription_.Reset(); }

} // namespace VEXO::Navigation
