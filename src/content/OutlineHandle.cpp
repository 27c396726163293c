/*
 * Runs a handle's drag as a transaction on the selected item's placement. In FrameStep a fresh
 * press on the handle stores the placement and subscribes to the abort action, and later frames
 * pass the touch to the derived class's Drag. The drag ends in CommitTransaction, which pushes an
 * undo step if the placement changed, or in CancelDrag, which restores it; both clear dragging_
 * and drop the subscription.
 */
#include "content/OutlineHandle.h"

#include "content/Item.h"
#include "content/ItemOutline.h"
#include "content/ItemWrapper.h"
#include "core/ActionStack.h"
#include "ui/TouchInput.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>

namespace VEXO::Utilities {

OutlineHandle::OutlineHandle(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setAcceptHoverEvents(true);
    // Handles read the touch service; clicks go on to what lies below (divider bars, items).
    setAcceptedMouseButtons(Qt::NoButton);
}

OutlineHandle::~OutlineHandle()
{
    ReleaseAbort();
}

void OutlineHandle::InitHandle(ItemOutline* owner)
{
    outline = owner;
}

QPointF OutlineHandle::ScenePosition(QPointF canvasPosition) const
{
    const QList<QGraphicsView*> views = scene() ? scene()->views() : QList<QGraphicsView*>();
    if (views.isEmpty())
        return canvasPosition;
    QGraphicsView* view = views.front();
    // Canvas positions count from the window's corner, so they are first brought into the
    // viewport, which may sit anywhere inside the window.
    const QPointF inViewport = view->viewport()->mapFrom(view->window(), canvasPosition);
    // Not mapToScene(QPoint): rounding to whole pixels would cost two scene units at zoom 0.5.
    return view->viewportTransform().inverted().map(inViewport);
}

qreal OutlineHandle::PixelSize() const
{
    const QList<QGraphicsView*> views = scene() ? scene()->views() : QList<QGraphicsView*>();
    const qreal zoom = views.isEmpty() ? 1 : views.front()->transform().m11();
    // At zoom 0.5 one screen pixel covers 2 scene units. The lower limit of 0.001 prevents a
    // division by zero and caps the result at 1000.
    return 1 / std::max<qreal>(zoom, 1e-3);
}

bool OutlineHandle::Hits(QPointF scenePos) const
{
    // The point is mapped into the handle's own coordinates, so the test also holds when the
    // outline is turned.
    return isVisible() && boundingRect().contains(mapFromScene(scenePos));
}

bool OutlineHandle::PressIsFree(QPointF canvasPosition) const
{
    if (blockedAt && blockedAt(canvasPosition))
        return false;
    return !(scene() && scene()->mouseGrabberItem());
}

bool OutlineHandle::FrameStep(bool touchTaken)
{
    TouchInput* input = TouchInput::Instance();
    const TouchInput::Touch* touch = input ? input->GetTouch(0) : nullptr;
    if (dragging_) {
        if (!touch || touch->phase == TouchInput::TouchPhase::Canceled || !outline || !outline->GetSelectedItem()) {
            CancelDrag();
            return false;
        }
        // The touch's last position is applied before the release is handled, so the commit
        // compares the final placement.
        Drag(ScenePosition(touch->position));
        if (touch->phase == TouchInput::TouchPhase::Ended) {
            DragEnd();
            CommitTransaction();
        }
        return true;
    }
    if (touchTaken || !touch || touch->phase != TouchInput::TouchPhase::Began || !outline || !outline->IsShown() ||
        !outline->GetSelectedItem())
        return false;
    const QPointF at = ScenePosition(touch->position);
    if (!Hits(at) || !PressIsFree(touch->position))
        return false;
    // The placement is stored before foldBar and DragBegin run, so a change they make to it
    // already belongs to the drag.
    BeginTransaction();
    if (foldBar)
        foldBar();
    DragBegin(at);
    return true;
}

OutlineHandle::Placement OutlineHandle::Placement::Of(Editor::Item* item)
{
    Placement p;
    p.item = item;
    if (item) {
        p.position = item->LocalPosition();
        p.rotation = item->LocalRotation();
        p.size = item->RectSize();
    }
    return p;
}

void OutlineHandle::Placement::Apply() const
{
    // An undo step can outlive its item's use: the pointer is null once the item is deleted, and
    // an item returned to the pool is inactive. Neither is touched.
    if (!item || !item->IsActive())
        return;
    item->SetLocalPosition(position);
    item->SetLocalRotation(rotation);
    if (auto* wrapper = dynamic_cast<ItemWrapper*>(item.data()))
        wrapper->ApplySize(size);
}

bool OutlineHandle::Placement::SameAs(const Placement& o) const
{
    return item == o.item && qFuzzyCompare(position, o.position) && qFuzzyCompare(rotation, o.rotation) &&
           size == o.size;
}

void OutlineHandle::BeginTransaction()
{
    dragging_ = true;
    // ItemWrapper is not a QObject, hence the cast across to QObject and then down to Item. With
    // nothing selected the stored item is null, and the commit pushes no step.
    before_ = Placement::Of(outline ? qobject_cast<Editor::Item*>(dynamic_cast<QObject*>(outline->GetSelectedItem()))
                                    : nullptr);
    // Any older subscription is dropped first, since its token is about to be overwritten and
    // could not be released afterwards.
    ReleaseAbort();
    QPointer<OutlineHandle> self(this);
    abortToken_ = InputManager::Subscribe(
        [self] {
            if (self)
                self->CancelDrag();
        },
        InputManager::InputAction::Abort);
}

void OutlineHandle::CommitTransaction()
{
    dragging_ = false;
    ReleaseAbort();
    // The item is taken from before_, not from the current selection, so both placements describe
    // the item the drag began on.
    const Placement after = Placement::Of(before_.item);
    if (!before_.item || after.SameAs(before_))
        return;
    // The ring restores whole-page snapshots; the actions are kept beside them.
    const Placement before = before_;
    // Both placements are captured by value. Capturing the member before_ would capture this
    // handle instead, which may be gone or in another drag by the time the action runs.
    ActionStack::Push([after] { after.Apply(); }, [before] { before.Apply(); }, true);
}

void OutlineHandle::CancelDrag()
{
    if (!dragging_)
        return;
    // The flag makes a second cancel do nothing, and MoveHandle::FrameStep learns from it that its
    // gesture was cancelled.
    dragging_ = false;
    ReleaseAbort();
    before_.Apply();
}

void OutlineHandle::ReleaseAbort()
{
    if (abortToken_.Valid())
        InputManager::UnSubscribe(abortToken_);
    // An empty token lets this be called again, as the destructor does, without unsubscribing
    // twice.
    abortToken_ = {};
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
