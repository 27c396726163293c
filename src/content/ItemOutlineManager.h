#pragma once

#include "content/ItemOutline.h"

#include <QPointer>

namespace VEXO {
class ItemWrapper;
}

namespace VEXO::Utilities {



// Keeps the editor's one selection outline, made on first use in the scene of the first item
// selected (and moved into another scene when an item there is selected).
class ItemOutlineManager {
public:
    ItemOutlineManager();
    ~ItemOutlineManager();
    ItemOutlineManager(const ItemOutlineManager&) = delete;
    ItemOutlineManager& operator=(const ItemOutlineManager&) = delete;

    static ItemOutlineManager* Instance();

    // Toggles the outline on `it`: shows it there, or hides it when it frames `it` already.
    static void SelectItem(ItemWrapper* it);
    // What an item's Select(isSelected) does: selecting toggles (SelectItem); deselecting only
    // ever hides the outline, and only when it frames this item.
    static void Select(ItemWrapper* it, bool isSelected);

    // The outline, or null before the first selection.
    ItemOutline* Outline() const { return outline; }

private:
    QPointer<ItemOutline> outline;
};

} // namespace VEXO::Utilities
