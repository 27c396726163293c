#pragma once

#include "app/StartOptions.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"

namespace VEXO::App {

// Scene 0: the one object carrying the start-up manager and its language tables. It lives for
// the whole run; starting it leads to scene 1.
class SceneZero {
public:
    // The data version of this build: raise it when the packaged global pictures change, so the
    // next start rebuilds the global picture store.
    static constexpr const char* DataVersion = "1.0.0";

    explicit SceneZero(const StartOptions& options);
    SceneZero(const SceneZero&) = delete;
    SceneZero& operator=(const SceneZero&) = delete;

    bool IsInstalled() const { return game.IsInstalled(); }
    void Start() { game.Start(); }

private:
    Utilities::LocalizationManager localization; // made first: the manager takes it
    GameManager game{&localization};
};

} // namespace VEXO::App
