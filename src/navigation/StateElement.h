#pragma once

#include "navigation/StateElementAdapter.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace VEXO::Navigation {

// Base of every state-driven screen part: it is shown exactly while its state source's state is
// in `mask`. Subclasses bind Subscribe and UnSubscribe to their source's event and keep the
// subscription as an RAII member, so a destroyed element is never called.
template <class T>
class StateElement {
public:
    explicit StateElement(std::vector<T> states = {}) : mask(std::move(states)) {}
    virtual ~StateElement() = default;
    StateElement(const StateElement&) = delete;
    StateElement& operator=(const StateElement&) = delete;

    // Run once when the element starts: takes the widget it shows and hides (null in model
    // tests) and subscribes.
    virtual void Start(QWidget* canvas)
    {
        c = canvas;
        Subscribe();
    }
    virtual void Subscribe() = 0;
    virtual void UnSubscribe() = 0;
    virtual void HandleStepChanged(T newStep)
    {
        shown_ = ShouldDisplay(newStep);
        StateElementAdapter::Apply(c, shown_);
    }

    bool ShouldDisplay(T newStep) const { return std::find(mask.begin(), mask.end(), newStep) != mask.end(); }
    // The last state applied; false before the first.
    bool IsShown() const { return shown_; }
    QWidget* Canvas() const { return c; }

    std::vector<T> mask;

protected:
    QPointer<QWidget> c;

private:
    bool shown_ = false;
};

} // namespace VEXO::Navigation
