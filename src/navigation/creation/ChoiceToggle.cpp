#include "navigation/creation/ChoiceToggle.h"

#include "ui/ColorManager.h"

#include <QMouseEvent>

namespace VEXO::Navigation {

ChoiceToggle::ChoiceToggle(const QString& name, QWidget* parent) : UI::ToggleButton(parent)
{
    setObjectName(name);
    setFixedSize(64, 34);
    enabledColor = UI::ColorManager::Themed(UI::ColorManager::MAIN);
    disabledColor = QColor(0xc8, 0xc8, 0xd0);
}

void ChoiceToggle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        UI::ToggleButton::mousePressEvent(event);
}

} // namespace VEXO::Navigation
