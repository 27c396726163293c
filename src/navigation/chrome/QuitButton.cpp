/*
 * Asks for confirmation, then saves the open work and ends the application through ExitApp, which
 * the alert receives as a callback.
 */
#include "navigation/chrome/QuitButton.h"

#include "core/GameManager.h"
#include "navigation/LeaveProject.h"
#include "ui/ModalManager.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace VEXO::Navigation {

QuitButton::QuitButton(QAbstractButton* button) : QObject(button)
{
    if (button)
        connect(button, &QAbstractButton::clicked, this, [this] { OnClick(); });
}

void QuitButton::OnClick()
{
    // The second callback is empty, so cancelling changes nothing.
    Utilities::ModalManager::Alert([] { ExitApp(); }, [] {}, GameManager::GetTextForKey(QStringLiteral("GE_quit_title")),
                                   GameManager::GetTextForKey(QStringLiteral("GE_quit_desc")),
                                   GameManager::GetTextForKey(QStringLiteral("GE_exit")).toUpper(),
                                   GameManager::GetTextForKey(QStringLiteral("GE_cancel")).toUpper());
}

void QuitButton::ExitApp()
{
    if (!LeaveProject::SaveOpenWork())
        return;
    // A set Quit replaces the real exit entirely. QCoreApplication::quit only asks the event loop
    // to end, so the code after it still runs.
    if (Quit)
        Quit();
    else
        QCoreApplication::quit();
}

} // namespace VEXO::Navigation
