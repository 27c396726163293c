#pragma once

#include "core/Event.h"
#include "navigation/StateElement.h"
#include "navigation/StateManager.h"

namespace VEXO::Navigation {

// A screen part shown at some steps of the project flow, or of the creation flow when
// `isInCreation` is set.
class StepElement : public StateElement<StateManager::ProjectCreationStep> {
public:
    using Step = StateManager::ProjectCreationStep;

    explicit StepElement(std::vector<Step> states = {}, bool inCreation = false);

    // Listens to the step machine, when one exists, and applies its current step at once
    // (CHARACTERS_CREATION while no project flow exists).
    void Subscribe() override;
    void UnSubscribe() override;

    bool isInCreation = false;

private:
    Subscription subscription_;
};

} // namespace VEXO::Navigation
