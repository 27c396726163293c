#pragma once

#include "navigation/StateManager.h"

#include <QObject>

class QAbstractButton;

namespace VEXO::Navigation {

// Switches the top tab when its button is clicked. Lives as a child of the button.
class TabButton : public QObject {
    Q_OBJECT
public:
    TabButton(QAbstractButton* button, StateManager::NavBarTabState targetTab);

    void OnClick() const;

    StateManager::NavBarTabState targetTab;
};

} // namespace VEXO::Navigation
