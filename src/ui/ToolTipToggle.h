#pragma once

namespace VEXO::Utilities {

// The tool-tip switch of the settings: stores the preference only; nothing is shown or hidden.
class ToolTipToggle {
public:
    static void ToggleToolTip(bool on);
};

} // namespace VEXO::Utilities
