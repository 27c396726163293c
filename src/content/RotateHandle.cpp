/*
 * Draws the round handle with its stem and turns a drag on it into a rotation of the item.
 * DragBegin stores the centre, the direction to the handle and the starting angle; Drag passes
 * these with the pointer to HandleMath::Rotate, so each angle is worked out from the start of the
 * drag and not from the previous move.
 */
#include "content/RotateHandle.h"

#include "content/HandleMath.h"
#include "content/ItemOutline.h"

#include <QLineF>
#include <QPainter>

namespace VEXO::Utilities {

namespace {
constexpr qreal kHandlePixels = 16;
const QColor kHandleColor(0, 122, 255);
} // namespace

RotateHandle::RotateHandle(QGraphicsItem* parent) : OutlineHandle(parent)
{
}

void RotateHandle::HoverStep()
{
    const qreal target = isHovering || dragging_ ? hoverSizeFactor : 1.0;
    setScale(scale() + (target - scale()) * 0.3);
}

QRectF RotateHandle::boundingRect() const
{
    const qreal s = kHandlePixels * PixelSize();
    // Down to the outline's edge too, for the stem.
    return QRectF(-s / 2, -s / 2, s, s + DistancePixels * PixelSize());
}

void RotateHandle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const qreal px = PixelSize();
    QPen pen(kHandleColor, 2);
    pen.setCosmetic(true);
    painter->setPen(pen);
    // The stem starts at the circle's rim, 16 / 2 - 2 = 6 px from the centre.
    painter->drawLine(QPointF(0, (kHandlePixels / 2 - 2) * px), QPointF(0, DistancePixels * px));
    painter->setBrush(Qt::white);
    const qreal r = (kHandlePixels / 2 - 2) * px;
    painter->drawEllipse(QPointF(0, 0), r, r);
    // A turning arrow inside.
    painter->drawArc(QRectF(-r / 2, -r / 2, r, r), 30 * 16, 270 * 16);
}

void RotateHandle::DragBegin(QPointF)
{
    itemPosition = outline->GetItemPosition();
    const QPointF d = mapToScene(QPointF(0, 0)) - itemPosition;
    const qreal len = QLineF(QPointF(), d).length();
    // A handle lying exactly on the item's centre has no direction; a fixed unit vector avoids
    // dividing by zero.
    initialDirection = len > 0 ? d / len : QPointF(0, -1);
    initialZAngle = outline->GetItemRotation();
}

void RotateHandle::Drag(QPointF scenePos)
{
    outline->UpdateItemRotation(HandleMath::Rotate(initialZAngle, itemPosition, itemPosition + initialDirection, scenePos));
}

} // namespace VEXO::Utilities
