/*
 * Turns a click on the choose button into an ordered sequence: store the format, advance the flow,
 * dismiss the modal. A failed write ends it after the first step, while an absent project manager
 * merely skips the write.
 */
#include "navigation/creation/FormatSelector.h"

#include "core/GameManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "navigation/StateManager.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QAbstractButton>

namespace VEXO::Navigation {

FormatSelector::FormatSelector(QAbstractButton* button, Format f) : QObject(button), format(f)
{
    connect(button, &QAbstractButton::clicked, this, [this] { Next(); });
}

void FormatSelector::Next() const
{
    if (ProjectManager* pm = ProjectManager::Instance()) {
        if (Result r = pm->SetActiveProjectFormat(format); !r) {
            // Moving on would build pages for a format the project file does not hold.
            Log::Warning(QStringLiteral("Format not stored: %1").arg(r.detail));
            // A failure that carries no text key of its own gets the general save message.
            Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(r.key.isEmpty() ? QStringLiteral("TO_save_failed") : r.key),
                                           Utilities::ToastManager::ToastStyle::Alert);
            return;
        }
    }
    if (StateManager* steps = StateManager::Instance())
        steps->NextStep();
    // Kept last, because this object hangs from a button inside the dialog being closed.
    Utilities::ModalManager::DissMissModal();
}

} // namespace VEXO::Navigation
