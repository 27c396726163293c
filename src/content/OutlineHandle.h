#pragma once

#include <QGraphicsObject>
#include <QPointer>

namespace VEXO::Utilities {

class ItemOutline;

// Base of the handles the selection outline carries (move, resize, rotate). A tap that lands
// on one is decided on release by the selector, so a drag on a handle never changes the
// selection. Handles are children of their outline, in its coordinates.
class OutlineHandle : public QGraphicsObject {
    Q_OBJECT
public:
    float hoverSizeFactor = 1.1f;
    QPointer<ItemOutline> outline;
    bool isHovering = false;

    explicit OutlineHandle(QGraphicsItem* parent = nullptr);

    virtual void InitHandle(ItemOutline* owner);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
};

} // namespace VEXO::Utilities
