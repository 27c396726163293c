#pragma once

#include "ui/ToggleButton.h"

namespace VEXO::Navigation {

// A toggle of the creation dialogs in the theme's colours.
class ChoiceToggle : public UI::ToggleButton {
    Q_OBJECT
public:
    ChoiceToggle(const QString& objectName, QWidget* parent = nullptr);
};

} // namespace VEXO::Navigation
