/*
 * Remembers an object together with its identity at that moment, an item's use or a panel's leaf
 * id, and Get answers null once the object or that identity has changed.
 */
#include "layout/editor/FocusTarget.h"

#include "content/Item.h"
#include "layout/editor/WCase.h"

namespace VEXO::Editor::Global {

FocusTarget::FocusTarget(Interfaces::IDefaultItem* item) : item_(item)
{
    if (!item)
        return;
    if (auto* object = dynamic_cast<QObject*>(item)) {
        object_ = object;
        tracked_ = true;
    }
    if (auto* i = dynamic_cast<Item*>(item))
        use_ = i->Use();
    if (auto* c = dynamic_cast<Disposition::WCase*>(item))
        caseId_ = c->id;
}

Interfaces::IDefaultItem* FocusTarget::Get() const
{
    if (!item_)
        return nullptr;
    // Must come before the casts below: item_ is a raw pointer, and dynamic_cast on a destroyed
    // object is undefined.
    if (tracked_ && !object_)
        return nullptr;
    if (auto* i = dynamic_cast<Item*>(item_); i && (!i->IsActive() || i->Use() != use_))
        return nullptr;
    // A pooled view is hidden; one bound to another leaf shows another panel.
    if (auto* c = dynamic_cast<Disposition::WCase*>(item_); c && (!c->isVisible() || c->id != caseId_))
        return nullptr;
    return item_;
}

} // namespace VEXO::Editor::Global
