#pragma once

#include "content/OutlineHandle.h"

namespace VEXO::Utilities {

// A resize handle of the outline: a corner (the opposite corner stays, Shift keeps the aspect
// ratio) or the middle of a side (dragged up to grow about the centre, down to shrink).
class ResizeHandle : public OutlineHandle {
    Q_OBJECT
public:
    enum class ResizeType { CORNER = 0, CENTER = 1 };

    ResizeType resizeType = ResizeType::CORNER;
    QPointF anchorPosition;
    QPointF initialOffset;
    QPointF initialPosition;
    QSizeF initialScale;
    QPointF pressPosition;

    // Whether the aspect ratio is kept (the left Shift key while dragging); tests may set it.
    static inline std::function<bool()> keepRatio;

    ResizeHandle(ResizeType type, QGraphicsItem* parent = nullptr);

    // The frame's hover feedback: grows to hoverSizeFactor under the pointer.
    void HoverStep();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void DragBegin(QPointF scenePos) override;
    void Drag(QPointF scenePos) override;
};

} // namespace VEXO::Utilities
