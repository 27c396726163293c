/*
 * Gives a toggle its object name, a fixed size, and the theme's main colour against a light grey.
 */
#include "navigation/creation/ChoiceToggle.h"

#include "ui/ColorManager.h"

namespace VEXO::Navigation {

ChoiceToggle::ChoiceToggle(const QString& name, QWidget* parent) : UI::ToggleButton(parent)
{
    setObjectName(name);
    setFixedSize(64, 34);
    enabledColor = UI::ColorManager::Themed(UI::ColorManager::MAIN);
    disabledColor = QColor(0xc8, 0xc8, 0xd0);
}

} // namespace VEXO::Navigation
