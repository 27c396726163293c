#pragma once

#include "layout/editor/ToolbarAction.h"
#include "layout/editor/ToolbarManager.h"

namespace VEXO::Editor {

// A toolbar button for the page and the editor: save, delete, export, share, undo, redo, pages, rows and zoom.
class ToolbarDefaultButton : public ToolbarAction<ToolbarManager::DefaultAction> {
public:
    using ToolbarAction::ToolbarAction;
    void OnClick() override;
};

} // namespace VEXO::Editor
