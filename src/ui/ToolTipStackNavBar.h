#pragma once

#include "ui/ToolTipStackBound.h"

namespace VEXO::Utilities {

// Tips of the navigation bar, shown for its tabs: bound to the step machine's tab event.
// `States` is the step machine class (ToolTipStackNavBar<Navigation::StateManager>), a
// parameter so the toolkit does not depend on navigation.
template <class States>
class ToolTipStackNavBar : public ToolTipStackBound<typename States::NavBarTabState> {
public:
    ToolTipStackNavBar() : ToolTipStackBound<typename States::NavBarTabState>(States::OnTabChanged) {}
};

} // namespace VEXO::Utilities
