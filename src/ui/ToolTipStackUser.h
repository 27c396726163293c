#pragma once

#include "ui/ToolTipStackBound.h"

namespace VEXO::Utilities {

// Tips of the profile screens, shown for the profile selector's steps: bound to its step
// event. `Selector` is the profile selector class (ToolTipStackUser<Navigation::UserSelector>),
// a parameter so the toolkit does not depend on navigation.
template <class Selector>
class ToolTipStackUser : public ToolTipStackBound<typename Selector::UserSelectionStep> {
public:
    ToolTipStackUser() : ToolTipStackBound<typename Selector::UserSelectionStep>(Selector::OnUserStepChanged) {}
};

} // namespace VEXO::Utilities
