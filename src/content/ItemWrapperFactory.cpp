/*
 * Hands out panel items from two pools and takes them back for reuse. A get takes an item from the
 * end of its pool and clears it then, not on return. A return deactivates the item and makes it a
 * child of the factory's node, where it stays until a caller gives it another parent.
 */
#include "content/ItemWrapperFactory.h"

#include "content/AssetItem.h"
#include "content/TextItem.h"

#include <QGraphicsScene>

#include <algorithm>

namespace VEXO::Editor {

ItemWrapperFactory::ItemWrapperFactory() : node_(std::make_unique<QGraphicsRectItem>())
{
    if (!instance)
        instance = this;
}

ItemWrapperFactory::~ItemWrapperFactory()
{
    if (instance == this)
        instance = nullptr;
    // The pooled items are the node's children and go with it.
    Assets.clear();
    Texts.clear();
    node_.reset();
}

AssetItem* ItemWrapperFactory::GetAssetItem()
{
    if (instance && !instance->Assets.empty()) {
        AssetItem* item = instance->Assets.back();
        instance->Assets.pop_back();
        item->FactoryClear();
        return item;
    }
    return new AssetItem();
}

TextItem* ItemWrapperFactory::GetTextItem()
{
    if (instance)
        for (auto it = instance->Texts.rbegin(); it != instance->Texts.rend(); ++it)
            if (auto* text = qobject_cast<TextItem*>(*it)) {
                // The base() of a reverse iterator lies one past its element: for the last of
                // three texts it is index 3, while next(it).base() is index 2, the element to
                // erase.
                instance->Texts.erase(std::next(it).base());
                text->FactoryClear();
                return text;
            }
    return new TextItem();
}

void ItemWrapperFactory::ReturnItem(Item* i)
{
    if (!i)
        return;
    i->SetActive(false);
    i->SetLocalRotation(QQuaternion());
    if (!instance) {
        i->setParentItem(nullptr);
        if (i->scene())
            i->scene()->removeItem(i);
        i->deleteLater();
        return;
    }
    i->setParentItem(instance->node_.get());
    if (auto* asset = qobject_cast<AssetItem*>(i)) {
        // An item returned twice is listed once; a second entry would let two callers receive the
        // same item.
        if (std::find(instance->Assets.begin(), instance->Assets.end(), asset) == instance->Assets.end())
            instance->Assets.push_back(asset);
    } else if (std::find(instance->Texts.begin(), instance->Texts.end(), i) == instance->Texts.end()) {
        instance->Texts.push_back(i);
    }
}

} // namespace VEXO::Editor
