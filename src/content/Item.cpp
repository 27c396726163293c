/*
 * Keeps an item's placement in its own fields and rebuilds the Qt transform from them at each
 * change. A change also raises a flag, and while the item is shown a frame clock subscription
 * turns that flag into one UpdateTransform notice to the followers, however many changes the frame
 * had. The source of a link holds guarded pointers to its followers, and each follower holds the
 * source's placement under the source's id. That id must therefore be set before linking and stay
 * the same until the link is removed.
 */
#include "content/Item.h"

#include "core/FrameClock.h"
#include "core/Log.h"

#include <QTransform>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace VEXO::Editor {

Item::TransformCopy Item::TransformCopy::FromTransform(const Item& t)
{
    return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

Item::Item(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    ApplyPlacement();
}

Item::~Item() = default;

void Item::SetLocalPosition(const QVector3D& p)
{
    position_ = p;
    ApplyPlacement();
}

void Item::SetLocalRotation(const QQuaternion& r)
{
    // Normalised so that many turns multiplied together do not drift away from unit length.
    rotation_ = r.normalized();
    ApplyPlacement();
}

void Item::SetLocalScale(const QVector3D& s)
{
    scale_ = s;
    ApplyPlacement();
}

void Item::SetRectSize(const QSizeF& size)
{
    if (size == size_)
        return;
    // Qt must hear of the change while boundingRect() still answers the old size, or its scene
    // index goes stale.
    prepareGeometryChange();
    size_ = size;
    changed_ = true;
    RectSizeChanged();
}

float Item::RotationDegrees() const
{
    float pitch = 0, yaw = 0, roll = 0;
    rotation_.getEulerAngles(&pitch, &yaw, &roll);
    // Roll is the angle about z. A tilt about x or y stays in the stored rotation but is not
    // drawn.
    return roll;
}

void Item::Turn(float degrees)
{
    // The new turn is multiplied on the left, so it is applied after the existing rotation, about
    // the parent's z axis.
    SetLocalRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, degrees) * LocalRotation());
}

void Item::Mirror(bool x, bool y)
{
    // Flips signs only, so a second call undoes the first: (2, 3, 1) mirrored in x is (-2, 3, 1),
    // then (2, 3, 1) again.
    SetLocalScale(LocalScale() * QVector3D(x ? -1 : 1, y ? -1 : 1, 1));
}

std::shared_ptr<Serialization::TransformData> Item::PlacementData() const
{
    auto t = std::make_shared<Serialization::TransformData>();
    const QVector3D p = LocalPosition();
    const QQuaternion r = LocalRotation();
    const QVector3D s = LocalScale();
    t->position = std::make_shared<Serialization::Vector3Data>(p.x(), p.y(), p.z());
    // The record takes the scalar last, unlike QQuaternion's own constructor.
    t->rotation = std::make_shared<Serialization::QuaternionData>(r.x(), r.y(), r.z(), r.scalar());
    t->scale = std::make_shared<Serialization::Vector3Data>(s.x(), s.y(), s.z());
    t->dimension = std::make_shared<Serialization::Vector2Data>(float(RectSize().width()), float(RectSize().height()));
    return t;
}

void Item::ApplyTransform(const Serialization::TransformData& t)
{
    if (t.position)
        SetLocalPosition(t.position->AsVector3());
    if (t.rotation) {
        const QQuaternion q = t.rotation->AsQuaternion();
        // An all-zero quaternion describes no rotation, so it is read as unturned.
        SetLocalRotation(q.isNull() ? QQuaternion() : q);
    }
    if (t.scale)
        SetLocalScale(t.scale->AsVector3());
    if (t.dimension)
        SetRectSize(QSizeF(t.dimension->x, t.dimension->y));
}

QString Item::NewItemId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void Item::ApplyPlacement()
{
    // Scale first, then the turn, then the position: the record's placement read as a
    // translation-rotation-scale, as it is written back.
    QTransform t;
    // QTransform puts each later call in front, so the scale, called last, acts on a point first.
    t.rotate(RotationDegrees());
    t.scale(scale_.x(), scale_.y());
    setTransform(t);
    setPos(position_.x(), position_.y());
    changed_ = true;
}

QRectF Item::boundingRect() const
{
    return QRectF(-size_.width() / 2, -size_.height() / 2, size_.width(), size_.height());
}

float Item::PageZoom()
{
    const float z = pageRenderZoom ? pageRenderZoom() : 1.f;
    return z > 0 && std::isfinite(z) ? z : 1.f;
}

void Item::SetActive(bool active)
{
    // Counts only the step from hidden to shown. Showing an item already shown keeps the number,
    // so whoever remembered it still matches.
    if (active && !active_)
        ++use_;
    active_ = active;
    setVisible(active);
    if (active) {
        if (!frameSubscription_.Active())
            frameSubscription_ = FrameClock::Main().OnFrame.Subscribe([this](double) { FrameStep(); });
    } else {
        frameSubscription_.Reset();
    }
    ActiveChanged(active);
}

int Item::SiblingIndex() const
{
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return 0;
    const QList<QGraphicsItem*> siblings = parent->childItems();
    return std::max(0, int(siblings.indexOf(const_cast<Item*>(this))));
}

int Item::SiblingCount() const
{
    QGraphicsItem* parent = parentItem();
    return parent ? int(parent->childItems().size()) : 1;
}

int Item::LayerTarget(NotificationType move) const
{
    const int at = SiblingIndex();
    switch (move) {
    case NotificationType::MoveLast: return 0;
    case NotificationType::MoveBack: return std::max(at - 1, 0);
    // At the front the item stays put: at place 3 of four siblings this is min(4, 3) = 3.
    case NotificationType::MoveFront: return std::min(at + 1, SiblingCount() - 1);
    case NotificationType::MoveFirst: return SiblingCount() - 1;
    default: return at;
    }
}

void Item::SetSiblingIndex(int index)
{
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    // childItems() is the stacking order; the z values are rewritten as the new order.
    QList<QGraphicsItem*> siblings = parent->childItems();
    // The index counts places after the item is taken out. Moving A to 2 in A, B, C leaves B, C,
    // and the insert gives B, C, A.
    siblings.removeOne(this);
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(index, this);
    for (int i = 0; i < siblings.size(); ++i)
        siblings[i]->setZValue(i);
}

void Item::AddLinkedItem(Item* item)
{
    if (!item || item == this)
        return;
    if (std::find(linkedItems.begin(), linkedItems.end(), item) == linkedItems.end())
        linkedItems.emplace_back(item);
    // Linking again adds no second entry, but refreshes the placement the follower holds.
    item->previousTransforms[itemId] = TransformCopy::FromTransform(*this);
}

void Item::RemoveLinkedItem(Item* item)
{
    if (!item)
        return;
    linkedItems.erase(std::remove(linkedItems.begin(), linkedItems.end(), item), linkedItems.end());
    Log::Info(QStringLiteral("Item ") + item->itemId + QStringLiteral(" is NO LONGER linked to ") + itemId);
    item->previousTransforms.erase(itemId);
}

void Item::ClearLinkedItems()
{
    // Drops this item's followers and the placements it holds of its own sources. The other ends
    // of those links are not touched.
    linkedItems.clear();
    previousTransforms.clear();
}

void Item::CheckLinkedItems()
{
    linkedItems.erase(std::remove_if(linkedItems.begin(), linkedItems.end(),
                                     [](const QPointer<Item>& i) { return !i || !i->IsActive(); }),
                      linkedItems.end());
}

void Item::NotifyLinkedItems(NotificationType n)
{
    CheckLinkedItems();
    // A follower's reaction may change this list (a deleted text leaves it); walk a copy.
    const std::vector<QPointer<Item>> followers = linkedItems;
    for (const QPointer<Item>& f : followers) {
        // Checked again for each follower, since the reaction of an earlier one may have deleted
        // or pooled a later one in the copy.
        if (!f || !f->IsActive())
            continue;
        switch (n) {
        case NotificationType::MoveLast: f->OnLinkedItemMoveLast(this); break;
        case NotificationType::MoveBack: f->OnLinkedItemMoveBack(this); break;
        case NotificationType::MoveFront: f->OnLinkedItemMoveFront(this); break;
        case NotificationType::MoveFirst: f->OnLinkedItemMoveFirst(this); break;
        case NotificationType::MirrorX: f->OnLinkedItemMirrorX(this); break;
        case NotificationType::MirrorY: f->OnLinkedItemMirrorY(this); break;
        case NotificationType::RotateLeft: f->OnLinkedItemRotateLeft(this); break;
        case NotificationType::RotateRight: f->OnLinkedItemRotateRight(this); break;
        case NotificationType::UpdateTransform: f->OnLinkedItemUpdateTransform(this); break;
        case NotificationType::Delete: f->OnLinkedItemDeleted(this); break;
        }
    }
}

QStringList Item::GetIds() const
{
    QStringList ids;
    // Skips deleted followers but not pooled ones, which is why WriteItemRecord runs
    // CheckLinkedItems first.
    for (const QPointer<Item>& f : linkedItems)
        if (f)
            ids << f->itemId;
    return ids;
}

QVector3D Item::RotateAround(const QVector3D& point, const QVector3D& pivot, const QQuaternion& angle)
{
    // Turning (2, 0, 0) by 90 degrees about z around (1, 0, 0) rotates the difference (1, 0, 0) to
    // (0, 1, 0) and gives (1, 1, 0).
    return angle.rotatedVector(point - pivot) + pivot;
}

void Item::FrameStep()
{
    if (!changed_)
        return;
    // The flag falls after the notice, so followers still see HasChanged() as true while they
    // react.
    NotifyLinkedItems(NotificationType::UpdateTransform);
    changed_ = false;
}

} // namespace VEXO::Editor
