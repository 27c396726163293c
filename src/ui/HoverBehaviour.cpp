/*
 * Watches a widget through an event filter and turns its enter and leave events into signals with
 * an empty text, letting the widget handle both events itself.
 */
#include "ui/HoverBehaviour.h"

#include <QEvent>

namespace VEXO::Utilities {

HoverBehaviour::HoverBehaviour(QWidget* target) : QObject(target), target_(target)
{
    if (target)
        target->installEventFilter(this);
}

bool HoverBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        if (event->type() == QEvent::Enter)
            emit OnHoverIn(QString(), target_);
        else if (event->type() == QEvent::Leave)
            emit OnHoverOut(QString(), target_);
    }
    return false;
}

} // namespace VEXO::Utilities
