#pragma once

#include "core/Event.h"
#include "navigation/StateElement.h"
#include "navigation/profiles/UserSelector.h"

namespace VEXO::Navigation {

// A profile panel shown while the profile screens are at one of its steps.
class UserElement : public StateElement<UserSelector::UserSelectionStep> {
public:
    using Step = UserSelector::UserSelectionStep;

    explicit UserElement(std::vector<Step> states = {}) : StateElement(std::move(states)) {}

    // Listens to the selector, when one exists, and applies its current step at once.
    void Subscribe() override;
    void UnSubscribe() override { subscription_.Reset(); }

private:
    Subscription subscription_;
};

} // namespace VEXO::Navigation
