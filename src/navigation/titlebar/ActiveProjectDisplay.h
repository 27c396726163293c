#pragma once

#include "core/Event.h"
#include "core/records/ProjectData.h"

#include <memory>

namespace VEXO::Navigation {

// Switches the top tabs to the open project whenever a project opens.
class ActiveProjectDisplay {
public:
    ActiveProjectDisplay();

    std::shared_ptr<Serialization::ProjectData> ActiveProject;
    bool isProjectSelected = false;

    void UpdateActiveProject(const Serialization::ProjectData& newActiveProject);
    void ResetActiveProject(const Serialization::ProjectData& closedProject);

private:
    Subscription opened_;
    Subscription closed_;
};

} // namespace VEXO::Navigation
