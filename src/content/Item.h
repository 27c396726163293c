#pragma once

#include "content/IAssetItem.h"
#include "core/Event.h"
#include "core/records/FieldOptions.h"
#include "core/records/TransformData.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QQuaternion>
#include <QSizeF>
#include <QStringList>
#include <QVector3D>

#include <functional>
#include <map>
#include <vector>

namespace VEXO::Editor {

// Base of the panel's pictures and texts: its id, its placement inside the panel's content
// anchor and the follower links through which a speech bubble's texts follow it.
//
// Placement is in the anchor's units (y up, origin at the panel's centre): a local position, a
// rotation about the axis perpendicular to the page, a local scale (negative to mirror) and
// the size of the item's rectangle, centred on its position. The item's transform is built
// from these in one place, so what is stored is what is drawn.
//
// An item is active while it is shown in a panel; an item returned to the pool is inactive,
// and nothing (its sources, the screen's commands) acts on it any more.
class Item : public QGraphicsObject, public virtual Interfaces::IAssetItem {
    Q_OBJECT
public:
    enum class NotificationType {
        MoveLast = 0,
        MoveBack = 1,
        MoveFront = 2,
        MoveFirst = 3,
        MirrorX = 4,
        MirrorY = 5,
        RotateLeft = 6,
        RotateRight = 7,
        UpdateTransform = 8,
        Delete = 9,
    };

    // A source's placement when a follower last took it.
    struct TransformCopy {
        QVector3D position;
        QQuaternion rotation;
        QVector3D localScale;
        static TransformCopy FromTransform(const Item& t);
    };

    explicit Item(QGraphicsItem* parent = nullptr);
    ~Item() override;

    QString ItemId() const { return itemId; }
    std::map<QString, TransformCopy>& PreviousTransforms() { return previousTransforms; }
    const std::vector<QPointer<Item>>& LinkedItems() const { return linkedItems; }

    // Placement.
    QVector3D LocalPosition() const { return position_; }
    void SetLocalPosition(const QVector3D& p);
    QQuaternion LocalRotation() const { return rotation_; }
    void SetLocalRotation(const QQuaternion& r);
    QVector3D LocalScale() const { return scale_; }
    void SetLocalScale(const QVector3D& s);
    QSizeF RectSize() const { return size_; }
    void SetRectSize(const QSizeF& size);
    // Angle about the page's normal, in degrees, counter-clockwise on screen.
    float RotationDegrees() const;
    // Turns about the page's normal by `degrees`, counter-clockwise on screen.
    void Turn(float degrees);
    // Mirrors across the vertical (x) or horizontal (y) axis through the item's centre.
    void Mirror(bool x, bool y);
    // The live placement as a record: position, rotation, scale and rectangle size.
    std::shared_ptr<Serialization::TransformData> PlacementData() const;
    // Applies a stored placement; missing parts stay.
    void ApplyTransform(const Serialization::TransformData& t);
    // The rectangle on screen: its size times the case zoom.
    QSizeF ZoomedRectSize() const { return RectSize() * PageZoom(); }
    // Set by every change of placement; the per-frame step clears it.
    bool HasChanged() const { return changed_; }
    void ClearChanged() { changed_ = false; }

    // Shown in a panel (true) or pooled. Only active items run their per-frame step.
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // Counts the times the item was shown; a pooled item handed out again is another use, so
    // whoever kept the item from an earlier use (focus, selection) knows it is gone.
    uint64_t Use() const { return use_; }

    // Place in the stacking order of the parent's items (0 = back), and moving to a place;
    // an item without a parent is at 0.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    int SiblingCount() const;
    // The place a layer move (MoveLast, MoveBack, MoveFront, MoveFirst) takes the item to now;
    // any other notification keeps its place.
    int LayerTarget(NotificationType move) const;

    // Links: called on the source with the follower.
    void AddLinkedItem(Item* item);
    void RemoveLinkedItem(Item* item);
    void ClearLinkedItems();
    void NotifyLinkedItems(NotificationType n);
    // Drops the followers that are gone or no longer shown, keeping the order of the others.
    void CheckLinkedItems();
    QStringList GetIds() const;
    static QVector3D RotateAround(const QVector3D& point, const QVector3D& pivot, const QQuaternion& angle);

    // The per-frame step: tells the followers of a change of placement, then clears the flag.
    virtual void FrameStep();
    virtual void OnLinkedItemMoveLast(Item* source) { MoveLast(); }
    virtual void OnLinkedItemMoveBack(Item* source) { MoveBack(); }
    virtual void OnLinkedItemMoveFront(Item* source) { MoveFront(); }
    virtual void OnLinkedItemMoveFirst(Item* source) { MoveFirst(); }
    virtual void OnLinkedItemMirrorX(Item* source) {}
    virtual void OnLinkedItemMirrorY(Item* source) {}
    virtual void OnLinkedItemRotateLeft(Item* source) {}
    virtual void OnLinkedItemRotateRight(Item* source) {}
    virtual void OnLinkedItemUpdateTransform(Item* source) {}
    virtual void OnLinkedItemDeleted(Item* source) = 0;
    virtual void RefreshDepth() = 0;

    Bounds GetBounds() override { return {}; }

    QRectF boundingRect() const override;

    // The page editor's case zoom (PageRenderZoom), installed by the editor, which sits above
    // this library; 1 without one.
    static inline std::function<float()> pageRenderZoom;
    static float PageZoom();

protected:
    // Runs at every SetActive, after the item is shown or hidden.
    virtual void ActiveChanged(bool active) {}
    // Runs after the rectangle's size changed.
    virtual void RectSizeChanged() {}

    // Binding a picture's or a text's record: a record without an id gets a new one, which
    // becomes the item's.
    template <class Record>
    void TakeRecordId(Record& record)
    {
        if (record.itemId.isEmpty())
            record.itemId = NewItemId();
        itemId = record.itemId;
    }
    // Writes what every item record holds: placement, depth (the stacking place), id and the
    // ids of the followers still shown. The follower list is written when there are followers
    // or the record already had one.
    template <class Record>
    void WriteItemRecord(Record& record)
    {
        record.transform = PlacementData();
        record.depth = SiblingIndex();
        if (itemId.isEmpty())
            itemId = NewItemId();
        record.itemId = itemId;
        // A follower that left the panel is dropped first, so a reused pooled item is never
        // written as this item's follower.
        CheckLinkedItems();
        const QStringList ids = GetIds();
        if (!ids.isEmpty() || record.linkedItemsIds)
            record.linkedItemsIds = Serialization::ArrayOf<QString>(ids.begin(), ids.end());
    }
    static QString NewItemId();

    QString itemId;
    std::vector<QPointer<Item>> linkedItems;
    std::map<QString, TransformCopy> previousTransforms;

private:
    void ApplyPlacement();

    QVector3D position_;
    QQuaternion rotation_;
    QVector3D scale_ = QVector3D(1, 1, 1);
    QSizeF size_;
    bool changed_ = false;
    bool active_ = false;
    uint64_t use_ = 0;
    Subscription frameSubscription_;
};

} // namespace VEXO::Editor
