/*
 * Hands its tip list to the ToolTipManager once on demand, and clears the display by handing over
 * an empty list.
 */
#include "ui/ToolTipStackCustom.h"

#include "ui/ToolTip.h"
#include "ui/ToolTipManager.h"

namespace VEXO::Utilities {

void ToolTipStackCustom::DisplayStack()
{
    if (wasDisplayed)
        return;
    // Set before the manager is looked up, so a call without one also uses up the single showing.
    wasDisplayed = true;
    if (auto* manager = ToolTipManager::Instance())
        manager->SetStack(stack);
}

void ToolTipStackCustom::HideStack()
{
    if (auto* manager = ToolTipManager::Instance())
        manager->SetStack({});
}

} // namespace VEXO::Utilities
