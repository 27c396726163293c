/*
 * Follows the store's open and close events and holds the active project for others to read. The
 * pointer shares ownership of the record, and closing drops it.
 */
#include "navigation/titlebar/ActiveProjectDisplay.h"

#include "core/ProjectManager.h"
#include "navigation/StateManager.h"

namespace VEXO::Navigation {

ActiveProjectDisplay::ActiveProjectDisplay()
{
    opened_ = ProjectManager::OnProjectOpened.Subscribe([this](const Serialization::ProjectData& p) { UpdateActiveProject(p); });
    closed_ = ProjectManager::OnProjectClosed.Subscribe([this](const Serialization::ProjectData& p) { ResetActiveProject(p); });
}

void ActiveProjectDisplay::UpdateActiveProject(const Serialization::ProjectData&)
{
    // The store's own record, not the copy of the event, so a rename is seen here too.
    ProjectManager* pm = ProjectManager::Instance();
    ActiveProject = pm ? pm->ActiveProject() : nullptr;
    // The project is set before the tab changes, so handlers of the tab change can read it;
    // isProjectSelected still has its earlier value at that moment.
    if (StateManager* steps = StateManager::Instance())
        steps->DisplayTab(StateManager::NavBarTabState::ACTIVE_PROJECT);
    isProjectSelected = true;
}

void ActiveProjectDisplay::ResetActiveProject(const Serialization::ProjectData&)
{
    ActiveProject = nullptr;
    isProjectSelected = false;
}

} // namespace VEXO::Navigation
