#pragma once

#include "core/Event.h"
#include "ui/ToolTipStack.h"

#include <functional>

namespace VEXO::Utilities {

// A tip stack bound to a static step event: attached when made, detached when destroyed. The
// screens' named stacks are this on their own event; for instance the page editor's is
// ToolTipStackBound<PageEditor::EditorStyle>(PageEditor::OnEditorStyleChanged,
// [] { return PageEditor::Instance() != nullptr; }). Owned by the screen whose tips it holds.
template <class T>
class ToolTipStackBound : public ToolTipStack<T> {
public:
    // Whether the event's owner exists right now; without one the stack is bound unconditionally.
    using Available = std::function<bool()>;

    explicit ToolTipStackBound(Event<T>& source, Available available = {})
        : source_(source), available_(std::move(available))
    {
        Subscribe();
    }
    ~ToolTipStackBound() override { UnSubscribe(); }

    void Subscribe() override
    {
        if (available_ && !available_())
            return;
        subscription_ = source_.Subscribe([this](T step) { this->DisplayStack(step); });
    }
    void UnSubscribe() override { subscription_.Reset(); }

    bool IsBound() const { return subscription_.Active(); }

private:
    Event<T>& source_;
    Available available_;
    Subscription subscription_;
};

} // namespace VEXO::Utilities
