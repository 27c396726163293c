/*
 * Forwards a click's picture or text action to ToolbarManager, if one exists.
 */
#include "layout/editor/ToolbarAssetButton.h"

namespace VEXO::Editor {

void ToolbarAssetButton::OnClick()
{
    if (ToolbarManager* manager = ToolbarManager::Instance())
        manager->ToolBarAction(action);
}

} // namespace VEXO::Editor
