/*
 * Draws one handle of an item's outline and turns a drag on it into a new position and size.
 * DragBegin freezes the item's state, and each Drag computes the placement afresh from that state
 * and the pointer through HandleMath, so rounding errors do not pile up. Drag therefore relies on
 * DragBegin having run first.
 */
#include "content/ResizeHandle.h"

#include "content/HandleMath.h"
#include "content/Item.h"
#include "content/ItemOutline.h"

#include <QGuiApplication>
#include <QPainter>

namespace VEXO::Utilities {

namespace {
constexpr qreal kHandlePixels = 14; // on screen, at every editor zoom
const QColor kHandleColor(0, 122, 255);
} // namespace

ResizeHandle::ResizeHandle(ResizeType type, QGraphicsItem* parent) : OutlineHandle(parent), resizeType(type)
{
}

void ResizeHandle::HoverStep()
{
    const qreal target = isHovering || dragging_ ? hoverSizeFactor : 1.0;
    // Each call closes 30% of the remaining gap, so 49% of it is left after two calls.
    setScale(scale() + (target - scale()) * 0.3);
}

QRectF ResizeHandle::boundingRect() const
{
    const qreal s = kHandlePixels * PixelSize();
    return QRectF(-s / 2, -s / 2, s, s);
}

void ResizeHandle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QPen pen(kHandleColor, 2);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::white);
    // The inset keeps the outer half of the 2 px pen inside boundingRect: 14 px leaves 10. A side
    // handle is narrowed further, to 5 px with a radius of 2.5.
    const QRectF r = boundingRect().adjusted(2 * PixelSize(), 2 * PixelSize(), -2 * PixelSize(), -2 * PixelSize());
    if (resizeType == ResizeType::CORNER)
        painter->drawRect(r);
    else
        painter->drawRoundedRect(r.adjusted(r.width() / 4, 0, -r.width() / 4, 0), r.width() / 4, r.width() / 4);
}

void ResizeHandle::DragBegin(QPointF scenePos)
{
    initialPosition = outline->GetItemPosition();
    initialScale = outline->GetItemSize();
    // The handle's own centre, not the press, so the opposite corner is exact.
    initialOffset = initialPosition - mapToScene(QPointF(0, 0));
    // Mirrors the handle through the item's position: item (100, 100) and handle (150, 130) give
    // offset (-50, -30) and anchor (50, 70).
    anchorPosition = initialPosition + initialOffset;
    pressPosition = scenePos;
}

void ResizeHandle::Drag(QPointF scenePos)
{
    const float zoom = Editor::Item::PageZoom();
    HandleMath::Placement p;
    if (resizeType == ResizeType::CENTER) {
        p = HandleMath::ResizeCenter(initialPosition, initialScale, pressPosition, scenePos, zoom);
    } else {
        // Asked on each move, so Shift can be pressed or released in mid-drag.
        const bool shift = keepRatio ? keepRatio() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        p = shift ? HandleMath::ResizeCornerKeepRatio(anchorPosition, initialOffset, initialScale, pressPosition, scenePos,
                                                      zoom)
                  : HandleMath::ResizeCorner(anchorPosition, scenePos, outline->GetItemRotation(), zoom);
    }
    outline->UpdateItemPositionAndScale(p.position, p.size);
}

} // namespace VEXO::Utilities
