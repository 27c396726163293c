#pragma once

#include "content/OutlineHandle.h"

namespace VEXO::Utilities {

// The handle that covers the whole outline: a tap on the selected item lands on it, so the
// selector decides that tap on release. One finger (or the mouse) moves the item; two fingers
// move, scale and turn it at once. A move starts only from a press that began inside the
// outline in this gesture, so a drag that slides in from a divider bar or a scroll bar never
// picks the item up.
class MoveHandle : public OutlineHandle {
    Q_OBJECT
public:
    QPointF MouseOffset;
    float scaleFactor = 1;
    bool beginManipulation = false;
    bool beginTwoFingerManipulation = false;
    QPointF zeroInitial;
    QPointF oneInitial;
    float magnitudeInitial = 0;
    QPointF fingerDir;
    float initialZAngle = 0;
    QSizeF initialItemSize;

    explicit MoveHandle(QGraphicsItem* parent = nullptr);

    // Covers this rectangle of the outline.
    void SetRect(const QRectF& rect);

    bool FrameStep(bool touchTaken) override;

    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QRectF rect_;
};

} // namespace VEXO::Utilities
