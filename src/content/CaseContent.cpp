#include "content/CaseContent.h"

#include "content/AssetItem.h"
#include "content/ItemWrapperFactory.h"

#include <QSet>

#include <algorithm>

namespace VEXO::Editor {

CaseContent::CaseContent(QGraphicsRectItem* anchor) : contentAnchor(anchor)
{
    assetDeleted = AssetItem::OnAssetDeleted.Subscribe([this](AssetItem* item) { OnAssetDeleted(item); });
}

CaseContent::~CaseContent()
{
    assetDeleted.Reset();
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
    keptTexts.reset();
    keptGroups.reset();
    depthSlots.clear();
}

std::shared_ptr<CaseContent::FrameData> CaseContent::GenerateContent()
{
    return std::make_shared<FrameData>();
}

void CaseContent::OnAssetDeleted(AssetItem* item)
{
    if (std::find(assetList.begin(), assetList.end(), item) == assetList.end())
        return;
    // The bubble's texts kept as records go with their picture, as text items would.
    if (keptTexts && !item->keptLinks.isEmpty()) {
        auto& texts = *keptTexts;
        const QStringList links = item->keptLinks;
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [&](const std::shared_ptr<Serialization::TextData>& t) {
                                       return t && links.contains(t->itemId);
                                   }),
                    texts.end());
    }
    removeAsset(item);
}

AssetItem* CaseContent::AddAsset(std::shared_ptr<Serialization::AssetData> record, QPointF position)
{
    AssetItem* item = ItemWrapperFactory::GetAssetItem();
    receiveAsset(item);
    item->setParentItem(contentAnchor);
    item->SetLocalRotation(QQuaternion());
    item->SetLocalScale(QVector3D(1, 1, 1));
    item->SetLocalPosition(QVector3D(float(position.x()), float(position.y()), 0));
    record->depth = item->SiblingCount() - 1;
    item->SetContent(std::any(record));
    item->SetActive(true);
    return item;
}

void CaseContent::Fill(const FrameData& f)
{
    ClearContent();
    if (f.assets)
        for (const auto& record : *f.assets) {
            if (!record)
                continue;
            AssetItem* item = ItemWrapperFactory::GetAssetItem();
            receiveAsset(item);
            item->setParentItem(contentAnchor);
            item->SetContent(std::any(record));
            // A record without a placement keeps the picture's own size at the anchor's centre.
            item->SetLocalRotation(QQuaternion());
            item->SetLocalScale(QVector3D(1, 1, 1));
            item->SetLocalPosition(QVector3D());
            if (record->transform)
                item->ApplyTransform(*record->transform);
            item->SetActive(true);
        }
    keptTexts = f.texts;
    keptGroups = f.groups;

    // Links: every item named by another item's saved follower ids becomes its follower; ids
    // that name a text kept as a record stay with the picture.
    QSet<QString> keptIds;
    if (keptTexts)
        for (const auto& t : *keptTexts)
            if (t && !t->itemId.isEmpty())
                keptIds.insert(t->itemId);
    for (AssetItem* source : assetList) {
        const auto& ids = source->Content()->linkedItemsIds;
        if (!ids)
            continue;
        for (const QString& id : *ids) {
            auto follower = std::find_if(assetList.begin(), assetList.end(),
                                         [&](AssetItem* a) { return a != source && a->ItemId() == id; });
            if (follower != assetList.end())
                source->AddLinkedItem(*follower);
            else if (keptIds.contains(id))
                source->keptLinks << id;
        }
    }

    // Stacking order by record depth; equal depths keep the order received.
    std::vector<AssetItem*> ordered = assetList;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](AssetItem* a, AssetItem* b) { return a->GetDepth() < b->GetDepth(); });
    for (std::size_t i = 0; i < ordered.size(); ++i)
        ordered[i]->SetSiblingIndex(int(i));
    for (AssetItem* item : ordered)
        item->RefreshDepth();
    depthSlots.clear();
    for (AssetItem* item : ordered)
        depthSlots.push_back(item->GetDepth());
}

void CaseContent::Collect(FrameData& f)
{
    std::vector<std::shared_ptr<Serialization::AssetData>> assets;
    assets.reserve(assetList.size());
    for (AssetItem* item : assetList)
        assets.push_back(item->GetData());
    const bool sharedDepths = keptTexts && !keptTexts->empty() && depthSlots.size() == assets.size() &&
                              std::is_sorted(depthSlots.begin(), depthSlots.end()) &&
                              std::adjacent_find(depthSlots.begin(), depthSlots.end()) == depthSlots.end();
    if (sharedDepths)
        for (auto& a : assets)
            a->depth = depthSlots[std::size_t(std::clamp(a->depth, 0, int(depthSlots.size()) - 1))];
    f.assets = std::move(assets);
    f.texts = keptTexts ? keptTexts : std::make_optional<std::vector<std::shared_ptr<Serialization::TextData>>>();
    if (keptGroups)
        f.groups = keptGroups;
}

} // namespace VEXO::Editor
