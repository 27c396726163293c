#pragma once

#include "navigation/StateManager.h"

#include <QObject>

class QAbstractButton;

namespace VEXO::Navigation {

// Moves the project flow when its button is clicked. Lives as a child of the button.
class NavigationButton : public QObject {
    Q_OBJECT
public:
    enum class ButtonAction { NEXT = 0, PREVIOUS = 1, GO_TO = 2 };

    NavigationButton(QAbstractButton* button, ButtonAction action,
                     StateManager::ProjectCreationStep targetStep = StateManager::ProjectCreationStep::NEW_PROJECT);

    // NEXT: NextStep; PREVIOUS: PreviousStep; GO_TO: GoToStep(targetStep) on the current flow.
    void OnClick() const;

    ButtonAction action;
    StateManager::ProjectCreationStep targetStep;
};

} // namespace VEXO::Navigation
