#include "core/GameManager.h"

namespace VEXO {

bool GameManager::IsMobileVersion() { return false; }

} // namespace VEXO
