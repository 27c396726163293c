#pragma once

#include "core/Event.h"
#include "core/records/FrameData.h"

#include <QGraphicsRectItem>

#include <memory>
#include <vector>

namespace VEXO::Editor {

class AssetItem;
class Item;

// The items of one panel view: its pictures and texts in the order received, placed under
// the panel's content anchor (whose child order is the stacking order). Fills itself from a
// FrameData and writes the live state back into one. A panel's items are owned here while in
// its lists and by the pool otherwise.
//
// Texts that have no item yet are kept as their records, whole, and written back as they came,
// with the links of their bubble picture; deleting the picture drops them with it.
class CaseContent {
public:
    using FrameData = Serialization::FrameData;

    explicit CaseContent(QGraphicsRectItem* contentAnchor);
    ~CaseContent();
    CaseContent(const CaseContent&) = delete;
    CaseContent& operator=(const CaseContent&) = delete;

    QGraphicsRectItem* ContentAnchor() const { return contentAnchor; }
    QGraphicsItem* GetContentParent() const { return contentAnchor; }
    const std::vector<AssetItem*>& AssetList() const { return assetList; }
    const std::vector<Item*>& TextList() const { return textList; }

    void receiveAsset(AssetItem* newasset);
    void receiveText(Item* newText);
    // Pool the item when it is in this panel's list; otherwise nothing.
    void removeAsset(AssetItem* asset);
    void removeText(Item* text);
    // Texts from the last to the first, then pictures from the last to the first.
    void ClearContent();
    static std::shared_ptr<FrameData> GenerateContent();

    // Fills the panel from its record: every picture (a missing one as a placeholder), the
    // texts kept as records, the links, then the stacking order by record depth.
    void Fill(const FrameData& f);
    // Writes the pictures, texts and groups into `f`.
    void Collect(FrameData& f);

    // A new picture for this panel: bound to `record`, placed at `position` (anchor units) in
    // front of the others, shown. Answers the item.
    AssetItem* AddAsset(std::shared_ptr<Serialization::AssetData> record, QPointF position);

private:
    void OnAssetDeleted(AssetItem* item);

    std::vector<AssetItem*> assetList;
    std::vector<Item*> textList;
    QGraphicsRectItem* contentAnchor;
    // Records without items yet, kept whole.
    Serialization::List<std::shared_ptr<Serialization::TextData>> keptTexts;
    Serialization::List<std::shared_ptr<Serialization::GroupData>> keptGroups;
    // The pictures' depths as read, in stacking order. Kept texts share the depth numbers, so
    // while they are records the pictures write back these numbers, not their bare places.
    std::vector<int> depthSlots;
    Subscription assetDeleted;
};

} // namespace VEXO::Editor
