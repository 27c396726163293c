/*
 * Ties a panel's visibility to the side bar's state event for as long as it is subscribed.
 */
#include "navigation/chrome/EditionSidePanel.h"

namespace VEXO::Navigation {

void EditionSidePanel::Subscribe()
{
    // The pointer clears itself once the side bar is destroyed.
    if (!SideBar)
        return;
    subscription_ = SideBar->OnSideBarStateChanged.Subscribe(
        [this](EditionSideBar::SideBarState state) { HandleStepChanged(state); });
    // The event reports later changes only, so the current state is applied at once.
    HandleStepChanged(SideBar->GetCurrentTab());
}

void EditionSidePanel::UnSubscribe()
{
    subscription_.Reset();
}

} // namespace VEXO::Navigation
