#pragma once

#include "core/GameManager.h"

namespace VEXO::Utilities {

// The language in force: the start-up manager's, English when there is none.
inline GameManager::Language CurrentLanguage()
{
    const auto* game = GameManager::Instance();
    return game ? game->currentLanguage : GameManager::Language::ENGLISH;
}

} // namespace VEXO::Utilities
