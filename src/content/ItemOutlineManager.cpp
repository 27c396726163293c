/*
 * Routes selection requests to one shared outline, created by the first request that names an item
 * and reused while it exists. The static entry points work on the registered instance and do
 * nothing without one. Toggling itself is left to the outline's ChangeSelectedItem.
 */
#include "content/ItemOutlineManager.h"

#include "content/ItemOutline.h"
#include "content/ItemWrapper.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

namespace VEXO::Utilities {

namespace {
ItemOutlineManager* instancePtr = nullptr;
}

ItemOutlineManager::ItemOutlineManager()
{
    if (!instancePtr)
        instancePtr = this;
}

ItemOutlineManager::~ItemOutlineManager()
{
    // A scene still holding the outline would delete it again.
    if (outline) {
        if (QGraphicsScene* s = outline->scene())
            s->removeItem(outline);
        delete outline.data();
    }
    if (instancePtr == this)
        instancePtr = nullptr;
}

ItemOutlineManager* ItemOutlineManager::Instance()
{
    return instancePtr;
}

void ItemOutlineManager::SelectItem(ItemWrapper* it)
{
    if (!instancePtr)
        return;
    if (!instancePtr->outline) {
        if (!it)
            return;
        // Its scene owns it from now on; the pointer empties when that scene goes.
        auto* made = new ItemOutline;
        if (QGraphicsItem* t = it->GetTransform(); t && t->scene())
            t->scene()->addItem(made);
        instancePtr->outline = made;
    }
    instancePtr->outline->ChangeSelectedItem(it);
}

void ItemOutlineManager::Select(ItemWrapper* it, bool isSelected)
{
    if (!instancePtr)
        return;
    if (isSelected) {
        SelectItem(it);
        return;
    }
    // ChangeSelectedItem toggles, so calling it for an item that is not framed would show the
    // outline instead of hiding it; the comparison has to come first.
    if (ItemOutline* o = instancePtr->outline; o && it && o->GetSelectedItem() == it)
        o->ChangeSelectedItem(it);
}

} // namespace VEXO::Utilities
