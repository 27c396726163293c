#pragma once

#include "core/Event.h"
#include "layout/disposition/Handle.h"

#include <QGraphicsItem>

#include <functional>
#include <map>
#include <vector>

namespace VEXO::Editor::Disposition {

class HandleItem;

// The pool of divider bars of one page renderer. Bars are children of the renderer's page
// item and are shown only in handle mode. The graph hands bars back through the static
// return event; each factory takes back only the bars it made, so two renderers never trade
// bars.
class HandleFactory {
public:
    using Action = std::function<void()>;

    // Bars are made as children of `container`, which must outlive the factory.
    explicit HandleFactory(QGraphicsItem* container);
    ~HandleFactory();
    HandleFactory(const HandleFactory&) = delete;
    HandleFactory& operator=(const HandleFactory&) = delete;

    // A bar for DrawHandles: an idle one, or a new one.
    Handle* GetHandle();
    HandleSupplier Supplier();
    void ReturnHandle(Handle* h);
    // Every bar in use back to the pool (the graph's own lists are cleared by ClearHandles).
    void ReturnAll();

    HandleItem* ItemFor(const Handle* h) const;
    std::vector<HandleItem*> ActiveItems() const;
    std::size_t IdleCount() const { return idle_.size(); }

    // Handle mode: bars are visible and draggable only while active.
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    void RedrawAll();

    // A finished drag: its redo and undo actions (the owner pushes the undo step).
    std::function<void(Action work, Action cancel)> onDragCommitted;
    // A drag moved the page.
    std::function<void()> onEdited;

private:
    QGraphicsItem* container_;
    std::map<const Handle*, HandleItem*> items_; // every bar made here
    std::vector<HandleItem*> idle_;
    std::vector<HandleItem*> inUse_;
    bool active_ = false;
    Subscription returnSubscription_;
    Subscription redrawSubscription_;
};

} // namespace VEXO::Editor::Disposition
