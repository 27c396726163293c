/*
 * Binds an element to one of the two step events, then applies the current step itself, so the
 * widget is right before the first event arrives. Without a machine it does neither.
 */
#include "navigation/StepElement.h"

namespace VEXO::Navigation {

StepElement::StepElement(std::vector<Step> states, bool inCreation)
    : StateElement(std::move(states)), isInCreation(inCreation)
{
}

void StepElement::Subscribe()
{
    auto* machine = StateManager::Instance();
    if (!machine)
        return;
    auto& event = isInCreation ? StateManager::OnCreationStepChanged : StateManager::OnStepChanged;
    subscription_ = event.Subscribe([this](Step step) { HandleStepChanged(step); });
    HandleStepChanged(isInCreation ? machine->GetCurrentCreationStep() : machine->GetCurrentStep());
}

void StepElement::UnSubscribe() { subscription_.Reset(); }

} // namespace VEXO::Navigation
