#pragma once

#include "core/Event.h"
#include "navigation/StateElement.h"
#include "navigation/StateManager.h"

namespace VEXO::Navigation {

// A screen part shown under some top tabs.
class TabElement : public StateElement<StateManager::NavBarTabState> {
public:
    using Tab = StateManager::NavBarTabState;

    explicit TabElement(std::vector<Tab> states = {}) : StateElement(std::move(states)) {}

    void Subscribe() override;
    void UnSubscribe() override;

private:
    Subscription subscription_;
};

} // namespace VEXO::Navigation
