/*
 * Forwards a click's page or editor action to ToolbarManager, if one exists.
 */
#include "layout/editor/ToolbarDefaultButton.h"

namespace VEXO::Editor {

void ToolbarDefaultButton::OnClick()
{
    if (ToolbarManager* manager = ToolbarManager::Instance())
        manager->ToolBarAction(action);
}

} // namespace VEXO::Editor
