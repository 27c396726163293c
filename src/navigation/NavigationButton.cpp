/*
 * Turns a button's click into one call on the step machine, which is looked up at each click, so
 * the button may be built before a machine exists.
 */
#include "navigation/NavigationButton.h"

#include <QAbstractButton>

namespace VEXO::Navigation {

NavigationButton::NavigationButton(QAbstractButton* button, ButtonAction buttonAction,
                                   StateManager::ProjectCreationStep target)
    : QObject(button), action(buttonAction), targetStep(target)
{
    // A null button leaves this object without a parent or a connection; OnClick can still be
    // called directly.
    if (button)
        connect(button, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void NavigationButton::OnClick() const
{
    auto* machine = StateManager::Instance();
    if (!machine)
        return;
    switch (action) {
    case ButtonAction::NEXT: machine->NextStep(); break;
    case ButtonAction::PREVIOUS: machine->PreviousStep(); break;
    case ButtonAction::GO_TO: machine->GoToStep(targetStep); break;
    }
}

} // namespace VEXO::Navigation
