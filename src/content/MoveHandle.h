#pragma once

#include "content/OutlineHandle.h"

namespace VEXO::Utilities {

// The handle that covers the whole outline: a tap on the selected item lands on it, so the
// selector decides that tap on release. The one-finger move and the pinch are its gestures,
// which come with the item handles.
class MoveHandle : public OutlineHandle {
    Q_OBJECT
public:
    explicit MoveHandle(QGraphicsItem* parent = nullptr);

    // Covers this rectangle of the outline.
    void SetRect(const QRectF& rect);

    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QRectF rect_;
};

} // namespace VEXO::Utilities
