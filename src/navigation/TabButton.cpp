/*
 * Passes a click on to the step machine as a tab change; without a machine, or on the tab already
 * current, it changes nothing.
 */
#include "navigation/TabButton.h"

#include <QAbstractButton>

namespace VEXO::Navigation {

TabButton::TabButton(QAbstractButton* button, StateManager::NavBarTabState target)
    : QObject(button), targetTab(target)
{
    if (button)
        connect(button, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void TabButton::OnClick() const
{
    if (auto* machine = StateManager::Instance())
        machine->DisplayTab(targetTab);
}

} // namespace VEXO::Navigation
