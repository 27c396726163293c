#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace VEXO::Navigation {

// Shows and hides a state-driven widget the way every screen part does: shown = drawn,
// enabled and taking the pointer; hidden = drawing nothing, disabled and letting the pointer
// through to whatever lies below, while keeping its place in the layout (retained size).
class StateElementAdapter {
public:
    static void Apply(QWidget* widget, bool shown);
    // Whether `widget` is in the shown state (opaque, enabled, taking the pointer).
    static bool IsShown(const QWidget* widget);

    // Ties `element` to the lifetime of `widget` and starts it on that widget.
    template <class Element>
    static Element* Attach(QWidget* widget, std::unique_ptr<Element> element)
    {
        Element* raw = element.get();
        Keep(widget, std::shared_ptr<void>(std::move(element)));
        raw->Start(widget);
        return raw;
    }

private:
    static void Keep(QWidget* widget, std::shared_ptr<void> element);
};

} // namespace VEXO::Navigation
