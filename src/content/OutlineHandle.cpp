#include "content/OutlineHandle.h"

#include "content/ItemOutline.h"

namespace VEXO::Utilities {

OutlineHandle::OutlineHandle(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setAcceptHoverEvents(true);
    // Handles read the touch service; clicks go on to what lies below (divider bars, items).
    setAcceptedMouseButtons(Qt::NoButton);
}

void OutlineHandle::InitHandle(ItemOutline* owner)
{
    outline = owner;
}

void OutlineHandle::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    isHovering = true;
    QGraphicsObject::hoverEnterEvent(event);
}

void OutlineHandle::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    isHovering = false;
    QGraphicsObject::hoverLeaveEvent(event);
}

} // namespace VEXO::Utilities
