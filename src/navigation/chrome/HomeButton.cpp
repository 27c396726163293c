#include "navigation/chrome/HomeButton.h"

#include "core/ProjectManager.h"
#include "navigation/LeaveProject.h"
#include "navigation/StateManager.h"

#include <QAbstractButton>

namespace VEXO::Navigation {

HomeButton::HomeButton(QAbstractButton* button) : QObject(button)
{
    if (button)
        connect(button, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void HomeButton::OnClick()
{
    ProjectManager* pm = ProjectManager::Instance();
    if (pm && pm->IsProjectSelected()) {
        // Closing writes the project and its script but not the pages: save the open work first.
        if (!LeaveProject::SaveOpenWork())
            return;
        pm->CloseActiveProject();
        pm->UpdateAvailableProjects();
    }
    if (auto* machine = StateManager::Instance())
        machine->DisplayTab(StateManager::NavBarTabState::OPEN_PROJECT);
}

} // namespace VEXO::Navigation
