#pragma once

#include "content/Item.h"
#include "content/ItemWrapper.h"
#include "core/Event.h"
#include "core/records/AssetData.h"

#include <QImage>
#include <QPair>
#include <QPointF>

#include <memory>

namespace VEXO::Editor {

// A picture of the project's store placed in a panel. Bound to its AssetData record (not a
// copy), it draws the stored picture stretched to its rectangle; a record whose picture is not
// in the store is drawn as a placeholder and written back unchanged, so a page never loses it.
class AssetItem : public Item, public ItemWrapper {
    Q_OBJECT
public:
    using AssetData = Serialization::AssetData;

    // Raised by Delete; every panel content listens, the one holding the item pools it.
    static inline Event<AssetItem*> OnAssetDeleted;

    // Largest side, in panel-content units at case zoom 1, of a newly bound picture.
    int constraint = 200;
    QPointF dragOffset;
    bool isSelected = false;

    explicit AssetItem(QGraphicsItem* parent = nullptr);
    ~AssetItem() override;

    // ItemWrapper.
    void ApplySize(QSizeF scale) override;
    QSizeF GetRectSize() const override;
    void SetContent(const std::any& content) override;
    void RefreshContent() override;
    QGraphicsItem* GetTransform() override { return this; }
    void RefreshDepth() override;
    void Delete() override;
    int GetDepth() const override;

    // IAssetItem: each operation is one undo step, then the followers are told.
    void MoveLast() override;
    void MoveBack() override;
    void MoveFront() override;
    void MoveFirst() override;
    void MirrorX() override;
    void MirrorY() override;
    void RotateLeft() override;
    void RotateRight() override;
    void Select(bool b) override;

    // Following a source picture.
    void OnLinkedItemMoveLast(Item* source) override { MoveLast(); }
    void OnLinkedItemMoveBack(Item* source) override { MoveBack(); }
    void OnLinkedItemMoveFront(Item* source) override { MoveFront(); }
    void OnLinkedItemMoveFirst(Item* source) override { MoveFirst(); }
    void OnLinkedItemMirrorX(Item* source) override { MirrorX(); }
    void OnLinkedItemMirrorY(Item* source) override { MirrorY(); }
    void OnLinkedItemRotateLeft(Item* source) override { RotateLeft(); }
    void OnLinkedItemRotateRight(Item* source) override { RotateRight(); }
    void OnLinkedItemUpdateTransform(Item* source) override;
    void OnLinkedItemDeleted(Item* source) override {}

    // The record with the live placement, depth, id and followers written into it.
    std::shared_ptr<AssetData> GetData();
    std::shared_ptr<AssetData> Content() const { return content; }
    // Forgets the id and the record; the pool calls it when it hands the item out again.
    void FactoryClear();
    void SetTexture(const QImage& tex);
    // True while the record's picture is missing from the store and a placeholder is drawn.
    bool IsPlaceholder() const { return placeholder_; }
    QImage Texture() const { return texture_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void ActiveChanged(bool active) override;

private:
    void Operate(std::function<void(AssetItem&)> redo, std::function<void(AssetItem&)> undo, NotificationType n);
    void Layer(NotificationType move);
    void ListenToLibrary(bool on);

    std::shared_ptr<AssetData> content;
    QImage texture_;
    QImage scaled_; // texture_ at the size last drawn, when smaller, mirrored as drawn
    QPair<bool, bool> scaledFlip_;
    bool placeholder_ = false;
    bool hadPicture_ = false;
    Subscription libraryRemoval_;
    Subscription libraryUpdate_;
};

} // namespace VEXO::Editor
