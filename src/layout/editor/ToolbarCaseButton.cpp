/*
 * Forwards a click's panel action to ToolbarManager, if one exists.
 */
#include "layout/editor/ToolbarCaseButton.h"

namespace VEXO::Editor {

void ToolbarCaseButton::OnClick()
{
    if (ToolbarManager* manager = ToolbarManager::Instance())
        manager->ToolBarAction(action);
}

} // namespace VEXO::Editor
