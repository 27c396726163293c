#pragma once

#include "core/Result.h"
#include "core/records/PageData.h"

#include <QString>

#include <functional>
#include <memory>
#include <stack>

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
    static Result Push(Action work, Action cancel, bool notifyChanged);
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

    static inline ActionStack* instance = nullptr;
    std::stack<Work> undos;
    std::stack<Work> redos;
    int curr = 0;
    int min = 0;
    int maxAction = 10;
    QString path;
    PageHooks hooks;
};

} // namespace VEXO::Utilities
