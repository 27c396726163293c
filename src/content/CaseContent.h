#pragma once

#include "core/Event.h"
#include "core/records/FrameData.h"

#include <QGraphicsRectItem>

#include <memory>
#include <vector>

namespace VEXO::Editor {

class AssetItem;
class Item;
class TextItem;

// The items of one panel view: its pictures and texts in the order received, placed under
// the panel's content anchor (whose child order is the stacking order). Fills itself from a
// FrameData and writes the live state back into one. A panel's items are owned here while in
// its lists and by the pool otherwise.
//
// Groups, which the editor never makes, are kept as their records and written back whole.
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

    // Fills the panel from its record: every picture (a missing one as a placeholder), every
    // text, the follower links named by the records, then the stacking order by record depth.
    void Fill(const FrameData& f);
    // Writes the pictures, texts and groups into `f`.
    void Collect(FrameData& f);

    // A new picture for this panel: bound to `record`, placed at `position` (anchor units) in
    // front of the others, shown. Answers the item.
    AssetItem* AddAsset(std::shared_ptr<Serialization::AssetData> record, QPointF position);
    // A new text for this panel: bound to `record`, a box of `size` centred at `position`
    // (anchor units), in front of the others, shown.
    TextItem* AddText(std::shared_ptr<Serialization::TextData> record, QPointF position, QSizeF size);
    // One new text per area of a speech-bubble picture of this panel, each a copy of the preset
    // fitted into its area and following the picture. Answers the texts in area order.
    std::vector<TextItem*> AddBubbleTexts(AssetItem* picture,
                                          const std::vector<std::shared_ptr<Serialization::TextArea>>& areas);
    // The texts of the list that are text items, in list order.
    std::vector<TextItem*> Texts() const;

private:
    void OnAssetDeleted(AssetItem* item);
    void OnTextDeleted(TextItem* item);

    std::vector<AssetItem*> assetList;
    std::vector<Item*> textList;
    QGraphicsRectItem* contentAnchor;
    Serialization::List<std::shared_ptr<Serialization::GroupData>> keptGroups;
    Subscription assetDeleted;
    Subscription textDeleted;
};

} // namespace VEXO::Editor
