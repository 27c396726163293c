#include "content/MoveHandle.h"

namespace VEXO::Utilities {

MoveHandle::MoveHandle(QGraphicsItem* parent) : OutlineHandle(parent)
{
}

void MoveHandle::SetRect(const QRectF& rect)
{
    if (rect == rect_)
        return;
    prepareGeometryChange();
    rect_ = rect;
}

} // namespace VEXO::Utilities
