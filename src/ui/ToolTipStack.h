#pragma once

#include "core/Task.h"
#include "core/TaskScope.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipManager.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace VEXO::Utilities {

// A tip sequence bound to a step event of type T: shown once per instance, 0.05 s after the
// first event whose step is one of `Steps`. Subclasses attach DisplayStack to their event in
// Subscribe (called once constructed) and detach it in UnSubscribe.
template <class T>
class ToolTipStack {
public:
    static constexpr double Delay = 0.05;

    virtual ~ToolTipStack() = default;
    virtual void Subscribe() = 0;
    virtual void UnSubscribe() = 0;

    std::vector<T> Steps;
    std::vector<QPointer<ToolTip>> stack;
    bool wasDisplayed = false;
    T currentStep{};

    void DisplayStack(T step)
    {
        currentStep = step;
        tasks_.Start([](ToolTipStack* self) -> Task {
            co_await WaitSeconds(Delay);
            self->DisplayStackNoDelay();
        }(this));
    }

    void DisplayStackNoDelay()
    {
        if (wasDisplayed || std::find(Steps.begin(), Steps.end(), currentStep) == Steps.end())
            return;
        wasDisplayed = true;
        if (auto* manager = ToolTipManager::Instance())
            manager->SetStack(stack);
    }

private:
    TaskScope tasks_;
};

} // namespace VEXO::Utilities
