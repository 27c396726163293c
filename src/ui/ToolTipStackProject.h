#pragma once

#include "ui/ToolTipStackBound.h"

namespace VEXO::Utilities {

// Tips of the project screens, shown for steps of the project flow: bound to the step
// machine's step event. `States` is the step machine class
// (ToolTipStackProject<Navigation::StateManager>), a parameter so the toolkit does not depend
// on navigation.
template <class States>
class ToolTipStackProject : public ToolTipStackBound<typename States::ProjectCreationStep> {
public:
    ToolTipStackProject() : ToolTipStackBound<typename States::ProjectCreationStep>(States::OnStepChanged) {}
};

} // namespace VEXO::Utilities
