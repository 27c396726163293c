/*
 * Draws a frame with handles around the selected item and offers the calls that write a new
 * position, size or angle back to it. A frame clock subscription first lays the outline over its
 * target and then steps the handles, so they work on current geometry. The target is kept as a
 * wrapper pointer beside a guarded QObject pointer and a use number; TargetItem() checks these
 * before the wrapper is used. While a snap animation runs, following is off and the animation
 * alone places the outline.
 */
#include "content/ItemOutline.h"

#include "content/AssetItem.h"
#include "content/Item.h"
#include "content/ItemWrapper.h"
#include "content/MoveHandle.h"
#include "content/ResizeHandle.h"
#include "content/RotateHandle.h"
#include "core/FrameClock.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace VEXO::Utilities {

namespace {
// Above the page and everything on it.
constexpr qreal kOutlineZ = 1e6;
constexpr qreal kOverViewOpacity = 0.35;
const QColor kFrameColor(0, 122, 255);
} // namespace

ItemOutline::ItemOutline(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setObjectName(QStringLiteral("ItemOutline"));
    setZValue(kOutlineZ);
    // Never takes a click: the selector and the handles read the touch service.
    setAcceptedMouseButtons(Qt::NoButton);
    mover_ = new MoveHandle(this);
    mover_->InitHandle(this);
    for (int i = 0; i < 6; ++i) {
        // The first four are the corners and the last two the left and right sides, the same order
        // as the positions in LayoutHandles().
        auto* h = new ResizeHandle(i < 4 ? ResizeHandle::ResizeType::CORNER : ResizeHandle::ResizeType::CENTER, this);
        h->InitHandle(this);
        resizers_.push_back(h);
    }
    rotator_ = new RotateHandle(this);
    rotator_->InitHandle(this);
    setVisible(false);
    frameSubscription_ = FrameClock::Main().OnFrame.Subscribe([this](double) {
        Follow();
        StepHandles();
    });
}

ItemOutline::~ItemOutline() = default;

QGraphicsItem* ItemOutline::TargetItem() const
{
    if (!selectedItem || !selectedObject_)
        return nullptr;
    // A pooled item can be handed out again at the same address, so being alive and active is not
    // enough. Selected at use 3 and shown again as use 4, it is no longer the target.
    if (auto* item = qobject_cast<Editor::Item*>(selectedObject_.data());
        item && (!item->IsActive() || item->Use() != selectedUse_))
        return nullptr;
    return selectedItem->GetTransform();
}

Editor::AssetItem* ItemOutline::OverView() const
{
    return overView_;
}

ItemWrapper* ItemOutline::GetSelectedItem() const
{
    return TargetItem() ? selectedItem : nullptr;
}

QPointF ItemOutline::TargetPosition() const
{
    QGraphicsItem* t = TargetItem();
    // Without a target the outline's own place is answered, so it does not jump.
    return t ? t->mapToScene(QPointF(0, 0)) : pos();
}

float ItemOutline::TargetRotation() const
{
    if (auto* item = qobject_cast<Editor::Item*>(selectedObject_.data()))
        return item->RotationDegrees();
    return 0;
}

void ItemOutline::ChangeSelectedItem(ItemWrapper* it)
{
    auto* picture = it ? dynamic_cast<Editor::AssetItem*>(it) : nullptr;
    overView_ = picture;
    // Choosing the framed item again deselects it. Place and angle are read before the pointers
    // are cleared, because afterwards the angle would fall back to 0.
    if (it && it == selectedItem && TargetItem()) {
        const QPointF at = TargetPosition();
        const float turn = TargetRotation();
        selectedItem = nullptr;
        selectedObject_ = nullptr;
        UpdateOutline(at, turn, QSizeF());
        return;
    }
    selectedItem = it;
    // A cross-cast to the object behind the wrapper. If that is no QObject, the result is null and
    // TargetItem() finds no target.
    selectedObject_ = it ? dynamic_cast<QObject*>(it) : nullptr;
    if (!it)
        return;
    // Must be stored before the updates below, since TargetPosition() turns down an item whose use
    // number differs.
    if (auto* item = qobject_cast<Editor::Item*>(selectedObject_.data()))
        selectedUse_ = item->Use();
    // The outline lives in the scene of what it frames.
    if (QGraphicsItem* t = it->GetTransform(); t && t->scene() && t->scene() != scene())
        t->scene()->addItem(this);
    if (!IsShown())
        UpdateOutline(TargetPosition(), TargetRotation(), QSizeF());
    UpdateOutline(TargetPosition(), TargetRotation(), it->GetRectSize());
}

void ItemOutline::UpdateOutline(QPointF position, float rotation, QSizeF size)
{
    setPos(position);
    // Scene rotations turn clockwise on screen.
    setRotation(-rotation);
    // Moving and turning leave the local rectangle alone, so only a new size needs the geometry
    // notice and a new area for the mover.
    if (size != size_) {
        prepareGeometryChange();
        size_ = size;
        mover_->SetRect(boundingRect());
    }
    LayoutHandles();
    // An empty size is how callers hide the outline; QSizeF() is -1 by -1 and counts as empty.
    setVisible(!size_.isEmpty());
    update();
}

void ItemOutline::LayoutHandles()
{
    const qreal px = rotator_->PixelSize();
    // Handle shapes are rebuilt only when the pixel size changes; their positions are set on every
    // call.
    if (px != handlePixel_) {
        handlePixel_ = px;
        for (ResizeHandle* h : resizers_)
            h->RefreshGeometry();
        rotator_->RefreshGeometry();
    }
    const QRectF r = boundingRect();
    const QPointF at[6] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(),
                           QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())};
    for (std::size_t i = 0; i < resizers_.size(); ++i)
        resizers_[i]->setPos(at[i]);
    rotator_->setPos(r.center().x(), r.top() - RotateHandle::DistancePixels * px);
}

void ItemOutline::StepHandles()
{
    // The order is the priority: rotation, then corners, then sides, and the mover last because
    // its area covers the whole rectangle.
    bool taken = rotator_->FrameStep(false);
    for (ResizeHandle* h : resizers_)
        taken = h->FrameStep(taken) || taken;
    mover_->FrameStep(taken);
    for (ResizeHandle* h : resizers_)
        h->HoverStep();
    rotator_->HoverStep();
}

bool ItemOutline::Contains(QPointF scenePos) const
{
    // Testing in the outline's own axes makes the answer right for a turned frame too.
    return IsShown() && boundingRect().contains(mapFromScene(scenePos));
}

void ItemOutline::Follow()
{
    if (!followItem || !selectedItem)
        return;
    if (!TargetItem()) {
        // The target left its panel (deleted, pooled): nothing is framed any more.
        selectedItem = nullptr;
        selectedObject_ = nullptr;
        overView_ = nullptr;
        // UpdateOutline() negates the angle it is given, so negating the Qt rotation here keeps
        // the outline as it was while it hides.
        UpdateOutline(pos(), static_cast<float>(-rotation()), QSizeF());
        return;
    }
    UpdateOutline(TargetPosition(), TargetRotation(), selectedItem->GetRectSize());
}

void ItemOutline::AnimateTo(QPointF position, float rotation, QSizeF size)
{
    scope_.Start(SnapTo(position, rotation, size));
}

Task ItemOutline::SnapTo(QPointF position, float rotation, QSizeF size)
{
    // Each snap takes a new ticket. An older one still waiting for a frame finds its ticket
    // outdated and stops, leaving both flags to the newer snap.
    const uint64_t ticket = snapSwitcher_.Next();
    followItem = false;
    isRunning = true;
    // Starting from the current state lets a snap that replaces another go on without a jump.
    const QPointF p0 = pos();
    const float r0 = static_cast<float>(-this->rotation());
    const QSizeF s0 = size_;
    double t = 0;
    while (t < animationDuration) {
        if (!snapSwitcher_.IsCurrent(ticket))
            co_return;
        const double x = t / animationDuration;
        // Without a curve the motion is linear: halfway through the duration, a turn from 0 to 90
        // degrees stands at 45.
        const double k = snapCurve ? snapCurve(static_cast<float>(x)) : x;
        // Shown all the way, also when the end hides it.
        UpdateOutline(p0 + (position - p0) * k, static_cast<float>(r0 + (rotation - r0) * k),
                      (s0 + (size - s0) * k).expandedTo(QSizeF(1e-3, 1e-3)));
        t += FrameClock::Main().DeltaTime();
        co_await NextFrame();
    }
    if (!snapSwitcher_.IsCurrent(ticket))
        co_return;
    // The loop ends before drawing the final state, so it is set exactly here. An empty target
    // size hides the outline now.
    UpdateOutline(position, rotation, size);
    isRunning = false;
    followItem = true;
}

QPointF ItemOutline::GetItemPosition() const
{
    return TargetPosition();
}

QSizeF ItemOutline::GetItemSize() const
{
    return selectedItem && TargetItem() ? selectedItem->GetRectSize() : QSizeF();
}

float ItemOutline::GetItemRotation() const
{
    return TargetRotation();
}

void ItemOutline::UpdateItemPosition(QPointF scenePos)
{
    auto* item = qobject_cast<Editor::Item*>(selectedObject_.data());
    if (!item || !TargetItem())
        return;
    // The item's position is in its parent's units, so the scene point is mapped there first; z is
    // kept.
    const QPointF local = item->parentItem() ? item->parentItem()->mapFromScene(scenePos) : scenePos;
    item->SetLocalPosition(QVector3D(float(local.x()), float(local.y()), item->LocalPosition().z()));
}

void ItemOutline::UpdateItemPositionAndScale(QPointF scenePos, QSizeF scale)
{
    UpdateItemPosition(scenePos);
    if (ItemWrapper* target = GetSelectedItem())
        target->ApplySize(scale);
}

void ItemOutline::UpdateItemRotation(float angle)
{
    auto* item = qobject_cast<Editor::Item*>(selectedObject_.data());
    // Replaces the whole rotation, so the angle is absolute and repeated calls during a drag do
    // not add up.
    if (item && TargetItem())
        item->SetLocalRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, angle));
}

QRectF ItemOutline::boundingRect() const
{
    // Centred on the origin, so the outline turns about the target's centre.
    return QRectF(QPointF(-size_.width() / 2, -size_.height() / 2), size_);
}

void ItemOutline::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (size_.isEmpty())
        return;
    const QRectF r = boundingRect();
    // The picture is compared with the live target before it is used, so a pointer left from an
    // earlier selection is not followed.
    if (Editor::AssetItem* picture = overView_; picture && TargetItem() == picture && !picture->Texture().isNull()) {
        // Drawn as the picture itself is (its own transform, mirror included), but unclipped.
        painter->save();
        painter->setOpacity(kOverViewOpacity);
        // Read from left to right: picture axes to scene, scene to outline axes, outline to the
        // painter's device.
        painter->setTransform(picture->sceneTransform() * sceneTransform().inverted() * painter->transform());
        // The item's y axis points up while image rows run down; without the flip the picture
        // would appear upside down.
        painter->scale(1, -1);
        const QSizeF s = picture->RectSize();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(QRectF(QPointF(-s.width() / 2, -s.height() / 2), s), picture->Texture());
        painter->restore();
    }
    QPen pen(kFrameColor, 2);
    // A cosmetic pen stays 2 pixels wide at any view zoom.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
}

} // namespace VEXO::Utilities
