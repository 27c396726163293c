#pragma once

#include "core/InputManager.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QQuaternion>
#include <QSizeF>
#include <QVector3D>

#include <functional>

namespace VEXO::Editor {
class Item;
}

namespace VEXO::Utilities {

class ItemOutline;

// Base of the handles the selection outline carries (move, resize, rotate). A tap that lands
// on one is decided on release by the selector, so a drag on a handle never changes the
// selection. Handles are children of their outline, in its coordinates.
//
// Handles read the touch service once a frame (the outline steps them, front handle first);
// pointer positions are mapped from canvas pixels into the scene, where all their maths is
// done. A drag is a transaction: the press that begins on the handle starts it, the release
// pushes one undo step when the item changed, Escape or a lost pointer puts the item back.
class OutlineHandle : public QGraphicsObject {
    Q_OBJECT
public:
    float hoverSizeFactor = 1.1f;
    QPointer<ItemOutline> outline;
    bool isHovering = false;

    // The phone layout folds its bottom bar when a resize or rotate drag begins; empty on the
    // desktop layout.
    static inline std::function<void()> foldBar;
    // Whether a press at a canvas position lies behind something that keeps it from the page
    // (a modal's backdrop); installed by the editor.
    static inline std::function<bool(QPointF canvasPosition)> blockedAt;

    explicit OutlineHandle(QGraphicsItem* parent = nullptr);
    ~OutlineHandle() override;

    virtual void InitHandle(ItemOutline* owner);

    // The frame's step. `touchTaken` says a handle in front already holds the first touch;
    // answers whether this handle holds it now.
    virtual bool FrameStep(bool touchTaken);
    // Puts the item back as it was when the drag began and ends the drag.
    void CancelDrag();
    bool IsDragging() const { return dragging_; }
    // After an editor zoom: the handle's size is fixed on screen.
    void RefreshGeometry() { prepareGeometryChange(); }

    // The scene point under a canvas position of the view showing this handle.
    QPointF ScenePosition(QPointF canvasPosition) const;
    // Scene units per screen pixel at the view's editor zoom.
    qreal PixelSize() const;

protected:
    // The placement of an item in its panel: what a drag changes and an undo step restores.
    struct Placement {
        QPointer<Editor::Item> item;
        QVector3D position;
        QQuaternion rotation;
        QSizeF size;
        static Placement Of(Editor::Item* item);
        void Apply() const;
        bool SameAs(const Placement& o) const;
    };

    // Whether a press at this scene point begins a drag of this handle.
    virtual bool Hits(QPointF scenePos) const;
    virtual void DragBegin(QPointF scenePos) {}
    virtual void Drag(QPointF scenePos) {}
    // Undo steps are pushed by the base.
    virtual void DragEnd() {}
    // Whether a press at a canvas position may start a drag: not behind a modal, and not one
    // already taken by a scene item (a divider bar, a text being edited).
    bool PressIsFree(QPointF canvasPosition) const;
    void BeginTransaction();
    void CommitTransaction();

    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

    bool dragging_ = false;

private:
    void ReleaseAbort();

    Placement before_;
    InputManager::Token abortToken_;
};

} // namespace VEXO::Utilities
