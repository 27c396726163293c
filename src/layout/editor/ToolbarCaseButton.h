#pragma once

#include "layout/editor/ToolbarAction.h"
#include "layout/editor/ToolbarManager.h"

namespace VEXO::Editor {

// A toolbar button for the focused panel: splits.
class ToolbarCaseButton : public ToolbarAction<ToolbarManager::CaseAction> {
public:
    using ToolbarAction::ToolbarAction;
    void OnClick() override;
};

} // namespace VEXO::Editor
