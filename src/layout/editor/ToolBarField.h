#pragma once

#include "core/Event.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/ToolbarManager.h"

namespace VEXO::Editor {

// A text control of the toolbar: stands for one text action, sends the user's change through
// UpdateData and shows the focused text's style again after every focus change and every
// style change made from the toolbar. Without a focused text it keeps what it shows.
template <class T, class V>
class ToolBarField {
public:
    explicit ToolBarField(T action) : action(action)
    {
        focusSubscription_ = Global::EditorManager::OnFocusChanged.Subscribe([this] { Refresh(); });
        styleSubscription_ = ToolbarManager::OnTextStyleChanged.Subscribe([this] { Refresh(); });
    }
    virtual ~ToolBarField() = default;
    ToolBarField(const ToolBarField&) = delete;
    ToolBarField& operator=(const ToolBarField&) = delete;

    virtual void UpdateData(V data) = 0;
    virtual void RefreshSelection() = 0;

    // Refreshes when a text is focused.
    void Refresh()
    {
        if (ToolbarManager* manager = ToolbarManager::Instance(); manager && manager->GetCurrentTextItem())
            RefreshSelection();
    }

    T action;

private:
    Subscription focusSubscription_;
    Subscription styleSubscription_;
};

} // namespace VEXO::Editor
