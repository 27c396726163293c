#pragma once

#include <QGraphicsRectItem>

#include <memory>
#include <vector>

namespace VEXO::Editor {

class AssetItem;
class Item;
class TextItem;

// The pools of panel items. Panels are emptied and refilled at every page load, undo, redo
// and page switch; their items come back here and are handed out again instead of being made
// anew. Pooled items are children of the factory's node, which belongs to no scene.
class ItemWrapperFactory {
public:
    ItemWrapperFactory();
    ~ItemWrapperFactory();
    ItemWrapperFactory(const ItemWrapperFactory&) = delete;
    ItemWrapperFactory& operator=(const ItemWrapperFactory&) = delete;

    // The single instance; a second factory does not install itself.
    static ItemWrapperFactory* Instance() { return instance; }

    // A pooled picture item with its id and record forgotten, else a new one. It keeps the
    // active state, parent, placement and scale it had; the caller binds, receives, parents,
    // places and activates it.
    static AssetItem* GetAssetItem();
    // The same for texts: a pooled text with its id, record, links and style forgotten.
    static TextItem* GetTextItem();
    // Deactivates the item, takes its turn off and pools it (pictures and texts apart); the
    // local position and scale stay. Without a factory the item is deleted once the current
    // event is done.
    static void ReturnItem(Item* i);

    std::size_t PooledAssets() const { return Assets.size(); }
    std::size_t PooledTexts() const { return Texts.size(); }

private:
    static inline ItemWrapperFactory* instance = nullptr;
    std::vector<AssetItem*> Assets;
    std::vector<Item*> Texts;
    std::unique_ptr<QGraphicsRectItem> node_;
};

} // namespace VEXO::Editor
