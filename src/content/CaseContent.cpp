/*
 * Owns the pictures and texts shown in one panel and moves them between saved frame records and
 * live items. Items come from a shared factory and go back to it on removal, so the two lists
 * decide what belongs to this panel. `Fill` replaces everything from a record, the `Add` methods
 * append single items, and `Collect` writes the live state back. Groups are not interpreted here:
 * they are held from `Fill` and handed back by `Collect`.
 */
#include "content/CaseContent.h"

#include "content/AssetItem.h"
#include "content/ItemWrapperFactory.h"
#include "content/TextItem.h"

#include <QSet>

#include <algorithm>

namespace VEXO::Editor {

namespace {
// Binds a pooled picture or text to its record under the anchor and shows it. A record without
// a placement keeps the item's own size at the anchor's centre.
template <class ItemType, class Record>
void Show(ItemType& item, QGraphicsItem* anchor, const std::shared_ptr<Record>& record)
{
    // The parent comes first because the placement is local to it. A pooled item may still carry
    // its last placement, so that is reset, and the saved transform is applied after `SetContent`,
    // which for a picture works out a fresh size that would otherwise replace the saved one.
    item.setParentItem(anchor);
    item.SetContent(std::any(record));
    item.SetLocalRotation(QQuaternion());
    item.SetLocalScale(QVector3D(1, 1, 1));
    item.SetLocalPosition(QVector3D());
    if (record->transform)
        item.ApplyTransform(*record->transform);
    item.SetActive(true);
}
} // namespace

CaseContent::CaseContent(QGraphicsRectItem* anchor) : contentAnchor(anchor)
{
    // These events are static and reach every panel's content, so each handler relies on the
    // remove methods ignoring items that are not in its own list.
    assetDeleted = AssetItem::OnAssetDeleted.Subscribe([this](AssetItem* item) { OnAssetDeleted(item); });
    textDeleted = TextItem::OnTextDeleted.Subscribe([this](TextItem* item) { OnTextDeleted(item); });
}

CaseContent::~CaseContent()
{
    // Stops listening before the items are handed back, so no deletion event can reach a
    // half-destroyed object.
    assetDeleted.Reset();
    textDeleted.Reset();
    ClearContent();
}

void CaseContent::receiveAsset(AssetItem* newasset)
{
    assetList.push_back(newasset);
}

void CaseContent::receiveText(Item* newText)
{
    textList.push_back(newText);
}

void CaseContent::removeAsset(AssetItem* asset)
{
    auto found = std::find(assetList.begin(), assetList.end(), asset);
    if (found == assetList.end())
        return;
    // Taken off the list before it goes back, so the list never holds an item the factory may give
    // to another panel.
    assetList.erase(found);
    ItemWrapperFactory::ReturnItem(asset);
}

void CaseContent::removeText(Item* text)
{
    auto found = std::find(textList.begin(), textList.end(), text);
    if (found == textList.end())
        return;
    textList.erase(found);
    ItemWrapperFactory::ReturnItem(text);
}

void CaseContent::ClearContent()
{
    // The lists shrink as they are walked: take the last each time.
    while (!textList.empty())
        removeText(textList.back());
    while (!assetList.empty())
        removeAsset(assetList.back());
    keptGroups.reset();
}

std::shared_ptr<CaseContent::FrameData> CaseContent::GenerateContent()
{
    // Gives a new empty record; the panel's items are written by `Collect`.
    return std::make_shared<FrameData>();
}

void CaseContent::OnAssetDeleted(AssetItem* item)
{
    removeAsset(item);
}

void CaseContent::OnTextDeleted(TextItem* item)
{
    removeText(item);
}

std::vector<TextItem*> CaseContent::Texts() const
{
    std::vector<TextItem*> texts;
    for (Item* i : textList)
        if (auto* t = qobject_cast<TextItem*>(i))
            texts.push_back(t);
    return texts;
}

AssetItem* CaseContent::AddAsset(std::shared_ptr<Serialization::AssetData> record, QPointF position)
{
    AssetItem* item = ItemWrapperFactory::GetAssetItem();
    receiveAsset(item);
    item->setParentItem(contentAnchor);
    item->SetLocalRotation(QQuaternion());
    item->SetLocalScale(QVector3D(1, 1, 1));
    item->SetLocalPosition(QVector3D(float(position.x()), float(position.y()), 0));
    // The depth must be in the record before `SetContent`, because binding a picture ends by
    // setting its sibling index from that depth.
    record->depth = item->SiblingCount() - 1;
    item->SetContent(std::any(record));
    item->SetActive(true);
    return item;
}

TextItem* CaseContent::AddText(std::shared_ptr<Serialization::TextData> record, QPointF position, QSizeF size)
{
    TextItem* item = ItemWrapperFactory::GetTextItem();
    receiveText(item);
    item->setParentItem(contentAnchor);
    item->SetLocalRotation(QQuaternion());
    item->SetLocalScale(QVector3D(1, 1, 1));
    item->SetLocalPosition(QVector3D(float(position.x()), float(position.y()), 0));
    item->SetRectSize(size);
    record->depth = item->SiblingCount() - 1;
    item->SetContent(std::any(record));
    item->SetActive(true);
    return item;
}

std::vector<TextItem*> CaseContent::AddBubbleTexts(AssetItem* picture,
                                                   const std::vector<std::shared_ptr<Serialization::TextArea>>& areas)
{
    std::vector<TextItem*> texts;
    // A picture that is not in this panel gets no texts, as they would be linked across panels.
    if (!picture || std::find(assetList.begin(), assetList.end(), picture) == assetList.end())
        return texts;
    for (const auto& area : areas) {
        if (!area)
            continue;
        auto record = TextItem::NewFromPreset();
        // Each text gets its own copy of the area, so replacing values in its record leaves the
        // caller's list as it was.
        record->area = std::make_shared<Serialization::TextArea>(*area);
        TextItem* text = AddText(record, QPointF(), QSizeF());
        // The text was added at the centre with an empty size; its real place is worked out here
        // from the picture, before it is linked as a follower.
        text->FitTextToArea(picture);
        picture->AddLinkedItem(text);
        texts.push_back(text);
    }
    return texts;
}

void CaseContent::Fill(const FrameData& f)
{
    ClearContent();
    // Every item made here, pictures first, then texts, with the ids it names as followers.
    std::vector<std::pair<Item*, Serialization::Array<QString>>> made;
    if (f.assets)
        for (const auto& record : *f.assets) {
            if (!record)
                continue;
            AssetItem* item = ItemWrapperFactory::GetAssetItem();
            receiveAsset(item);
            Show(*item, contentAnchor, record);
            // The ids are only noted for now, since a picture may name a text that is made later;
            // linking waits until all items exist.
            made.emplace_back(item, record->linkedItemsIds);
        }
    if (f.texts)
        for (const auto& record : *f.texts) {
            if (!record)
                continue;
            TextItem* item = ItemWrapperFactory::GetTextItem();
            receiveText(item);
            Show(*item, contentAnchor, record);
            made.emplace_back(item, record->linkedItemsIds);
        }
    // Set after `ClearContent`, which drops the groups of the previous frame.
    keptGroups = f.groups;

    // Links: every item named in another item's saved follower ids becomes its follower; ids
    // that name no item of the panel are skipped.
    for (auto& [source, ids] : made) {
        if (!ids)
            continue;
        for (const QString& id : *ids) {
            if (id.isEmpty())
                continue;
            // An item that names itself is skipped, so it never follows itself.
            for (auto& [follower, unused] : made)
                if (follower != source && follower->ItemId() == id)
                    source->AddLinkedItem(follower);
        }
    }

    // Stacking order by record depth; equal depths keep the order made.
    std::vector<Item*> ordered;
    ordered.reserve(made.size());
    for (auto& entry : made)
        ordered.push_back(entry.first);
    auto depthOf = [](Item* i) {
        if (auto* a = qobject_cast<AssetItem*>(i))
            return a->GetDepth();
        // The cast holds because `made` receives nothing but pictures and texts.
        return static_cast<TextItem*>(i)->GetDepth();
    };
    // Saved depths may have gaps or repeats: 5, 2, 2 puts the second item at index 0, the third at
    // 1 and the first at 2.
    std::stable_sort(ordered.begin(), ordered.end(), [&](Item* a, Item* b) { return depthOf(a) < depthOf(b); });
    for (std::size_t i = 0; i < ordered.size(); ++i)
        ordered[i]->SetSiblingIndex(int(i));
    // For a picture this sets the sibling index once more, from its record's own depth, so the
    // walk goes from the lowest depth up.
    for (Item* item : ordered)
        item->RefreshDepth();
}

void CaseContent::Collect(FrameData& f)
{
    std::vector<std::shared_ptr<Serialization::AssetData>> assets;
    assets.reserve(assetList.size());
    // `GetData` updates and returns the record the picture is bound to, so the frame shares these
    // records with the live items instead of holding a snapshot.
    for (AssetItem* item : assetList)
        assets.push_back(item->GetData());
    std::vector<std::shared_ptr<Serialization::TextData>> texts;
    for (TextItem* item : Texts())
        texts.push_back(item->GetData());
    f.assets = std::move(assets);
    f.texts = std::move(texts);
    // Without kept groups, whatever groups `f` already has are left alone, while its pictures and
    // texts are replaced even by empty lists.
    if (keptGroups)
        f.groups = keptGroups;
}

} // namespace VEXO::Editor
