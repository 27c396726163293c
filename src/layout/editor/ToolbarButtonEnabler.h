#pragma once

#include "core/Event.h"
#include "core/records/ProjectData.h"

#include <QAbstractButton>
#include <QPointer>

#include <vector>

namespace VEXO::Utilities {

// Enables a toolbar button only for the project formats it is meant for. On horizontal and
// vertical strips (BD_STRIP) a landscape-only button works on horizontal strips only and any
// other button on vertical strips only. The check runs at every focus change.
class ToolbarButtonEnabler {
public:
    using Format = Serialization::ProjectData::Format;

    ToolbarButtonEnabler(QAbstractButton* button, std::vector<Format> mask, bool landscapeOnly = false);

    bool landscapeOnly = false;
    std::vector<Format> mask;

    // Whether a button of this mask works for `project` (none open: no).
    static bool Enabled(const Serialization::ProjectData* project, const std::vector<Format>& mask, bool landscapeOnly);
    // Sets the button from the open project.
    void Refresh();
    // Runs Refresh on every raise of `focusChanged`.
    void Subscribe(Event<>& focusChanged);

private:
    QPointer<QAbstractButton> button;
    Subscription focusSubscription;
};

} // namespace VEXO::Utilities
