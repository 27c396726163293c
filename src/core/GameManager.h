#pragma once

namespace VEXO {

// Start-up manager: language, workspace folder, data version, build-wide switches.
class GameManager {
public:
    static bool IsMobileVersion();
};

} // namespace VEXO
