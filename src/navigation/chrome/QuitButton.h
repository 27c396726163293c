#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;

namespace VEXO::Navigation {

// Quits after a confirmation alert. The open work is saved before quitting; a failed save keeps
// the application running (the toast says why). Lives as a child of its button.
class QuitButton : public QObject {
    Q_OBJECT
public:
    explicit QuitButton(QAbstractButton* button);

    void OnClick();
    // Saves the open work, then quits without asking; stays when the save fails.
    static void ExitApp();

    // How the application ends; tests replace it.
    static inline std::function<void()> Quit;
};

} // namespace VEXO::Navigation
