#pragma once

#include "core/Result.h"
#include "core/records/PageData.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <stack>
#include <vector>

namespace VEXO::Utilities {

// Undo and redo of the edited page by whole-page snapshots: every Push writes the page to the
// next of `maxAction` slot files "VEXOProjects"/"TMP"/n".vexo"; undo and redo read an older
// or newer slot back into the page. Edits are never replayed; the actions are only kept.
class ActionStack {
public:
    using Action = std::function<void()>;
    using PageData = Serialization::PageData;

    struct Work {
        Action Undo;
        Action Redo;
    };

    // What the page editor supplies: the page's current state, the rebuild of the page from a
    // snapshot, and the mark that the page was edited.
    struct PageHooks {
        std::function<std::shared_ptr<PageData>()> getPageData;
        std::function<void(std::shared_ptr<PageData>)> hydrate;
        std::function<void()> notifyChanged;
    };

    ActionStack();
    ~ActionStack();
    ActionStack(const ActionStack&) = delete;
    ActionStack& operator=(const ActionStack&) = delete;

    static ActionStack* Instance();
    void SetPageHooks(PageHooks hooks);

    // The static entry points act on the single instance and do nothing without one.
    // A push whose snapshot cannot be taken (no page, a page that does not serialize, a failed
    // write) changes nothing: no undo step, the slots and the cursor stay.
    static Result Push(Action work, Action cancel, bool notifyChanged);
    // Undo and redo only load a slot this ring wrote in this run for the page of its history;
    // anything else (another page's snapshot, a file left by an earlier run or changed since)
    // fails and leaves the page and the history as they were.
    static Result Undo();
    static Result Redo();
    static void Clear();

    // The slot of the snapshot now shown.
    int ShownSlot() const;
    int Current() const { return curr; }
    std::size_t UndoCount() const { return undos.size(); }
    std::size_t RedoCount() const { return redos.size(); }
    int MaxAction() const { return maxAction; }
    QString Path() const { return path; }
    QString SlotPath(int slot) const;

private:
    Result PushSnapshot(Action work, Action cancel, bool notifyChanged);
    Result Reload();

    // What this run wrote into a slot: the page and a digest of the bytes.
    struct SlotStamp {
        QUuid page;
        QByteArray digest;
        qint64 size = 0;
    };

    static inline ActionStack* instance = nullptr;
    std::stack<Work> undos;
    std::stack<Work> redos;
    int curr = 0;
    int min = 0;
    int maxAction = 10;
    QString path;
    PageHooks hooks;
    std::vector<SlotStamp> stamps = std::vector<SlotStamp>(std::size_t(maxAction));
    QUuid historyPage; // the page whose snapshots the stacks hold
};

} // namespace VEXO::Utilities
