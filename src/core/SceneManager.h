#pragma once

#include "core/Event.h"

#include <functional>

namespace VEXO {

// The application's two scenes: 0 holds the start-up manager, 1 every other manager and all
// screens. The application installs the loader that builds a scene; a load runs from the event
// loop, never inside the caller.
class SceneManager {
public:
    using Loader = std::function<void(int buildIndex)>;

    static void SetLoader(Loader loader);
    // Asks the loader for scene `buildIndex`; logs and does nothing without a loader.
    static void LoadScene(int buildIndex);
    // The build index of the scene shown last, -1 before the first load.
    static int ActiveScene();
    // Called by the loader once a scene is built; raises OnSceneLoaded.
    static void SetActiveScene(int buildIndex);

    static Event<int> OnSceneLoaded;
};

} // namespace VEXO
