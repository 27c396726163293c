/*
 * Runs the character conversion of the open project behind the loading overlay when the button is
 * clicked. ConfirmEdition passes the work to the overlay, or runs it at once if there is none, and
 * a shared completion callback hides the overlay, clears busy_ and calls converted.
 */
#include "navigation/creation/ConfirmEditionButton.h"

#include "core/ProjectManager.h"
#include "ui/LoadingManager.h"

#include <QAbstractButton>
#include <QPointer>

#include <memory>
#include <utility>

namespace VEXO::Navigation {

ConfirmEditionButton::ConfirmEditionButton(QAbstractButton* button) : QObject(button)
{
    connect(button, &QAbstractButton::clicked, this, [this] { ConfirmEdition(); });
}

void ConfirmEditionButton::ConfirmEdition()
{
    // A second click while the overlay fades in would convert the characters twice.
    if (busy_)
        return;
    busy_ = true;
    QPointer<ConfirmEditionButton> self(this);
    auto ended = std::make_shared<bool>(false);
    auto done = [self, ended] {
        // The conversion and HideWhenEnded both receive this callback. The flag is shared by its
        // copies, so only the first call has an effect.
        if (std::exchange(*ended, true))
            return;
        if (auto* overlay = Utilities::LoadingManager::Instance())
            overlay->SetLoadingStatus(false);
        if (!self)
            return;
        // Cleared before the callback, so that converted may start another run.
        self->busy_ = false;
        if (self->converted)
            self->converted();
    };
    auto work = [self, done] {
        ProjectManager* pm = ProjectManager::Instance();
        if (!pm || !pm->ActiveProject() || !self) {
            done();
            return;
        }
        // The overlay comes down however the conversion ends, a failed task included.
        self->tasks_.Start(HideWhenEnded(pm->ConvertCharactersToAssets(done), done));
    };
    if (auto* overlay = Utilities::LoadingManager::Instance())
        overlay->SetLoadingStatus(true, work);
    else
        work();
}

// The arguments are taken by value so that the coroutine keeps its own copies while suspended.
Task ConfirmEditionButton::HideWhenEnded(Task conversion, std::function<void()> done)
{
    co_await conversion;
    done();
}

} // namespace VEXO::Navigation
