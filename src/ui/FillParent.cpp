/*
 * Sizes a widget to its parent's rectangle at once and again on each resize of that parent,
 * through an event filter that the widget owns.
 */
#include "ui/FillParent.h"

#include <QEvent>

namespace VEXO::UI {

FillParent::FillParent(QWidget* widget) : QObject(widget), widget_(widget) {}

void FillParent::Install(QWidget* widget)
{
    if (!widget || !widget->parentWidget())
        return;
    auto* filter = new FillParent(widget);
    widget->parentWidget()->installEventFilter(filter);
    widget->setGeometry(widget->parentWidget()->rect());
}

bool FillParent::eventFilter(QObject* watched, QEvent* event)
{
    // Once the widget is reparented, its old parent's resizes no longer match.
    if (widget_ && watched == widget_->parentWidget() && event->type() == QEvent::Resize)
        widget_->setGeometry(widget_->parentWidget()->rect());
    return false;
}

} // namespace VEXO::UI
