/*
 * Turns the first two touches into moving, scaling and turning the outline's selected item, one
 * FrameStep call at a time. A press inside the outline opens a transaction, later frames update
 * the item through the outline, and the end either commits or cancels it. When the gesture changes
 * between one and two fingers, new reference values are taken from the item's current placement,
 * so a result is computed from the start of that phase and not summed up frame by frame.
 */
#include "content/MoveHandle.h"

#include "content/HandleMath.h"
#include "content/Item.h"
#include "content/ItemOutline.h"
#include "ui/TouchInput.h"

#include <QLineF>

namespace VEXO::Utilities {

MoveHandle::MoveHandle(QGraphicsItem* parent) : OutlineHandle(parent)
{
}

void MoveHandle::SetRect(const QRectF& rect)
{
    if (rect == rect_)
        return;
    // This must come before rect_ changes, because boundingRect() returns rect_ and the scene
    // still needs the old area.
    prepareGeometryChange();
    rect_ = rect;
}

QVariant MoveHandle::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hidden with its outline: a manipulation going on ends where the item is.
    if (change == ItemVisibleHasChanged && !value.toBool()) {
        if (dragging_)
            CancelDrag();
        beginManipulation = beginTwoFingerManipulation = false;
    }
    return OutlineHandle::itemChange(change, value);
}

bool MoveHandle::FrameStep(bool touchTaken)
{
    TouchInput* input = TouchInput::Instance();
    const int count = input ? input->TouchCount() : 0;
    const TouchInput::Touch* first = count > 0 ? input->GetTouch(0) : nullptr;

    if (!beginManipulation) {
        if (touchTaken || !first || first->phase != TouchInput::TouchPhase::Began || !outline || !outline->IsShown() ||
            !outline->GetSelectedItem())
            return false;
        const QPointF p = ScenePosition(first->position);
        if (!outline->Contains(p) || !PressIsFree(first->position))
            return false;
        beginManipulation = true;
        BeginTransaction();
        // The offset keeps the item in place under the finger: an item at (100, 50) pressed at
        // (110, 60) gives (-10, -10), so a finger at (150, 80) later puts it at (140, 70).
        MouseOffset = outline->GetItemPosition() - p;
        initialZAngle = outline->GetItemRotation();
        initialItemSize = outline->GetItemSize();
    }

    // Cancelled from outside (Escape): the gesture is over for this touch.
    if (!dragging_) {
        // CancelDrag has already put the item back. A new start needs the Began phase, so the
        // finger still down cannot pick the item up again.
        beginManipulation = beginTwoFingerManipulation = false;
        return false;
    }
    if (!outline || !outline->GetSelectedItem() || (first && first->phase == TouchInput::TouchPhase::Canceled)) {
        CancelDrag();
        beginManipulation = beginTwoFingerManipulation = false;
        return false;
    }
    if (!first) {
        beginManipulation = beginTwoFingerManipulation = false;
        CommitTransaction();
        return false;
    }

    const TouchInput::Touch* second = count > 1 ? input->GetTouch(1) : nullptr;
    // A second finger lifted this frame ends the pinch now, so the next move of the first one
    // already counts.
    if (second && (second->phase == TouchInput::TouchPhase::Ended || second->phase == TouchInput::TouchPhase::Canceled))
        second = nullptr;
    const QPointF a = ScenePosition(first->position);
    if (!beginTwoFingerManipulation && second) {
        beginTwoFingerManipulation = true;
        zeroInitial = a;
        oneInitial = ScenePosition(second->position);
        // With two fingers the offset is measured from their midpoint: fingers at (0, 0) and (100,
        // 0) with the item at (60, 10) give (10, 10).
        MouseOffset = outline->GetItemPosition() - (zeroInitial + oneInitial) / 2;
        fingerDir = oneInitial - zeroInitial;
        magnitudeInitial = static_cast<float>(QLineF(QPointF(), fingerDir).length());
        initialZAngle = outline->GetItemRotation();
        initialItemSize = outline->GetItemSize();
    } else if (beginTwoFingerManipulation && !second) {
        // Back to one finger, from where the item is: no jump.
        beginTwoFingerManipulation = false;
        MouseOffset = outline->GetItemPosition() - a;
    }

    if (beginTwoFingerManipulation) {
        const QPointF b = ScenePosition(second->position);
        const HandleMath::Pinch p = HandleMath::TwoFingers(zeroInitial, oneInitial, a, b, MouseOffset, initialItemSize,
                                                           initialZAngle, Editor::Item::PageZoom());
        const double start = QLineF(zeroInitial, oneInitial).length();
        // The change in finger distance is divided by the page zoom: from 100 to 150 apart at zoom
        // 0.5 gives 1.5 / 0.5 = 3. Fingers that started on one point keep the old factor, which
        // avoids a division by zero. The item's size comes from the pinch result, not from this
        // field.
        scaleFactor = start > 0 ? float(QLineF(a, b).length() / start / Editor::Item::PageZoom()) : scaleFactor;
        outline->UpdateItemPositionAndScale(p.position, p.size);
        outline->UpdateItemRotation(p.rotation);
    } else {
        outline->UpdateItemPosition(a + MouseOffset);
    }

    // Lifting the first finger while the second is still down does not end the gesture.
    if (first->phase == TouchInput::TouchPhase::Ended && !second) {
        beginManipulation = beginTwoFingerManipulation = false;
        CommitTransaction();
    }
    return true;
}

} // namespace VEXO::Utilities
