/*
 * Listens for the character store's update, compares the load's folder and unreadable sheets with
 * those last seen, and shows an alert toast when they differ and the load failed.
 */
#include "app/CharacterLoadNotice.h"

#include "core/CharacterManager.h"
#include "core/GameManager.h"
#include "ui/ToastManager.h"

namespace VEXO::App {

CharacterLoadNotice::CharacterLoadNotice(Navigation::CharacterManager& characters) : characters_(characters)
{
    loaded_ = Navigation::CharacterManager::OnCharactersAvailableUpdated.Subscribe([this] { HandleLoaded(); });
}

void CharacterLoadNotice::HandleLoaded()
{
    const Result outcome = characters_.LoadResult();
    const QString folder = characters_.CharacterPath();
    const QStringList unreadable = characters_.UnreadableCharacters();
    if (folder == reportedFolder_ && unreadable == reportedUnreadable_)
        return;
    // Remembered even when the load succeeded: once a clean reload has emptied the list, the same
    // sheet failing again is told again.
    reportedFolder_ = folder;
    reportedUnreadable_ = unreadable;
    if (!outcome)
        Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(outcome.key).arg(outcome.detail),
                                       Utilities::ToastManager::ToastStyle::Alert);
}

} // namespace VEXO::App
