#include "navigation/chrome/ModalExitButton.h"

#include "ui/ModalManager.h"

#include <QAbstractButton>

namespace VEXO::Navigation {

ModalExitButton::ModalExitButton(QAbstractButton* button) : QObject(button), exitButton(button)
{
    // Connected with this object as context, so the listener goes when it does.
    if (exitButton)
        connect(exitButton, &QAbstractButton::clicked, this, [] { Utilities::ModalManager::DissMissModal(); });
}

} // namespace VEXO::Navigation
