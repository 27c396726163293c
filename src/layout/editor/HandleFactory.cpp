/*
 * Lends divider bars out and takes them back without destroying them. GetHandle moves a bar from
 * idle_ to inUse_, making one only when idle_ is empty, and ReturnHandle moves it back, so between
 * calls a bar sits in one of the two lists while items_ keeps every bar for lookup and deletion.
 * Static Handle events drive returns and redraws.
 */
#include "layout/editor/HandleFactory.h"

#include "core/Log.h"
#include "layout/editor/HandleItem.h"

#include <algorithm>

namespace VEXO::Editor::Disposition {

HandleFactory::HandleFactory(QGraphicsItem* container) : container_(container)
{
    returnSubscription_ = Handle::OnReturnAsked().Subscribe([this](Handle* h) {
        if (items_.count(h))
            ReturnHandle(h);
    });
    redrawSubscription_ = Handle::OnRedrawAsked().Subscribe([this] { RedrawAll(); });
}

HandleFactory::~HandleFactory()
{
    // Both callbacks capture this, so they are dropped before the bars are deleted.
    returnSubscription_.Reset();
    redrawSubscription_.Reset();
    // The bars are children of the container, which must outlive the factory.
    for (auto& [model, item] : items_)
        delete item;
}

Handle* HandleFactory::GetHandle()
{
    HandleItem* item = nullptr;
    if (!idle_.empty()) {
        item = idle_.back();
        idle_.pop_back();
    } else {
        item = new HandleItem(this, container_);
        items_[item->Model()] = item;
    }
    item->setScale(1);
    item->setVisible(active_);
    inUse_.push_back(item);
    return item->Model();
}

HandleSupplier HandleFactory::Supplier()
{
    return [this] { return GetHandle(); };
}

void HandleFactory::ReturnHandle(Handle* h)
{
    auto found = items_.find(h);
    if (found == items_.end())
        return;
    HandleItem* item = found->second;
    if (std::find(idle_.begin(), idle_.end(), item) != idle_.end()) {
        Log::Warning(QStringLiteral("Prevent double insert in handle stack"));
        return;
    }
    // The drag is cancelled before DeInit and before the bar leaves inUse_: CancelDrag puts the
    // page's corners back and asks for a redraw, which still covers this bar.
    item->CancelDrag();
    h->DeInit();
    item->setVisible(false);
    inUse_.erase(std::remove(inUse_.begin(), inUse_.end(), item), inUse_.end());
    idle_.push_back(item);
}

void HandleFactory::ReturnAll()
{
    // A copy, because ReturnHandle erases from inUse_ while the loop runs.
    const std::vector<HandleItem*> used = inUse_;
    for (HandleItem* item : used)
        ReturnHandle(item->Model());
}

HandleItem* HandleFactory::ItemFor(const Handle* h) const
{
    auto found = items_.find(h);
    return found == items_.end() ? nullptr : found->second;
}

std::vector<HandleItem*> HandleFactory::ActiveItems() const
{
    return inUse_;
}

void HandleFactory::SetActive(bool active)
{
    active_ = active;
    for (HandleItem* item : inUse_) {
        if (!active)
            item->CancelDrag();
        item->setVisible(active);
    }
}

void HandleFactory::RedrawAll()
{
    for (HandleItem* item : inUse_)
        item->Redraw();
}

} // namespace VEXO::Editor::Disposition
