/*
 * Forwards the switch to the ToolTipManager without raising OnStateChanged; with no manager the
 * call does nothing.
 */
#include "ui/ToolTipToggle.h"

#include "ui/ToolTipManager.h"

namespace VEXO::Utilities {

void ToolTipToggle::ToggleToolTip(bool on)
{
    if (auto* manager = ToolTipManager::Instance())
        manager->SetToolTipOn(on);
}

} // namespace VEXO::Utilities
