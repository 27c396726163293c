/*
 * Runs the one installed saver before a project is left and hands its result back, so the caller
 * can decide from it whether to go on.
 */
#include "navigation/LeaveProject.h"

#include "core/GameManager.h"
#include "core/Log.h"
#include "ui/ToastManager.h"

namespace VEXO::Navigation {

void LeaveProject::SetSaver(Saver saver)
{
    saver_ = std::move(saver);
}

Result LeaveProject::SaveOpenWork()
{
    // Calling an empty std::function throws, so this test has to come before the call.
    if (!saver_)
        return Result::Ok();
    Result saved = saver_();
    if (!saved) {
        Log::Warning(QStringLiteral("Leaving the project stopped: the save failed (%1)").arg(saved.detail));
        const QString key = saved.key.isEmpty() ? QStringLiteral("TO_save_failed") : saved.key;
        Utilities::ToastManager::Toast(GameManager::GetTextForKey(key), Utilities::ToastManager::ToastStyle::Alert);
    }
    return saved;
}

} // namespace VEXO::Navigation
