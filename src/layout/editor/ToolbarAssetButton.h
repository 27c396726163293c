#pragma once

#include "layout/editor/ToolbarAction.h"
#include "layout/editor/ToolbarManager.h"

namespace VEXO::Editor {

// A toolbar button for the focused picture or text: layer, mirror and turn.
class ToolbarAssetButton : public ToolbarAction<ToolbarManager::ItemAction> {
public:
    using ToolbarAction::ToolbarAction;
    void OnClick() override;
};

} // namespace VEXO::Editor
