#pragma once

#include "content/OutlineHandle.h"

namespace VEXO::Utilities {

// The outline's rotate handle, above the item: dragged around the item, it turns the item
// with the pointer about the item's centre.
class RotateHandle : public OutlineHandle {
    Q_OBJECT
public:
    QPointF initialDirection; // unit, from the item's centre to the handle (scene)
    QPointF itemPosition;
    float initialZAngle = 0;

    explicit RotateHandle(QGraphicsItem* parent = nullptr);

    void HoverStep();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    // How far above the outline's top edge it sits, in screen pixels.
    static constexpr qreal DistancePixels = 28;

protected:
    void DragBegin(QPointF scenePos) override;
    void Drag(QPointF scenePos) override;
};

} // namespace VEXO::Utilities
