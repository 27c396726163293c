/*
 * Switches a button on or off by the active project's format: Refresh fetches the project, Enabled
 * decides, and Subscribe repeats this on every raise of an event.
 */
#include "layout/editor/ToolbarButtonEnabler.h"

#include "core/ProjectManager.h"

#include <algorithm>

namespace VEXO::Utilities {

ToolbarButtonEnabler::ToolbarButtonEnabler(QAbstractButton* button, std::vector<Format> mask, bool landscapeOnly)
    : landscapeOnly(landscapeOnly), mask(std::move(mask)), button(button)
{
}

bool ToolbarButtonEnabler::Enabled(const Serialization::ProjectData* project, const std::vector<Format>& mask,
                                   bool landscapeOnly)
{
    if (!project || std::find(mask.begin(), mask.end(), project->format) == mask.end())
        return false;
    // The two flags must differ: with landscapeOnly false, a vertical strip gives true and a
    // horizontal one false.
    if (project->format == Format::BD_STRIP)
        return project->isOrientationVertical != landscapeOnly;
    return true;
}

void ToolbarButtonEnabler::Refresh()
{
    // The QPointer is null once the button is destroyed, so a later event does nothing.
    if (!button)
        return;
    Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    button->setEnabled(Enabled(project.get(), mask, landscapeOnly));
}

void ToolbarButtonEnabler::Subscribe(Event<>& focusChanged)
{
    focusSubscription = focusChanged.Subscribe([this] { Refresh(); });
}

} // namespace VEXO::Utilities
