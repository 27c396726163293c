#pragma once

#include "core/Task.h"
#include "core/TaskScope.h"

#include <QObject>

#include <functional>

class QAbstractButton;

namespace VEXO::Navigation {

// The last button of the creation steps: behind the loading overlay, the pictures of the
// project's characters become project pictures; then the project is led into the editor.
// Lives as a child of its button.
class ConfirmEditionButton : public QObject {
    Q_OBJECT
public:
    explicit ConfirmEditionButton(QAbstractButton* button);

    void ConfirmEdition();

    // Runs once the characters are converted and the overlay is hiding.
    std::function<void()> converted;

private:
    static Task HideWhenEnded(Task conversion, std::function<void()> done);

    bool busy_ = false;
    TaskScope tasks_;
};

} // namespace VEXO::Navigation
