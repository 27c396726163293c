#pragma once

namespace VEXO {

// Start-up guard: created once when the application starts, it sends the application to scene 0
// when another scene (or none) is active, so start-up always runs first.
class LoadInitSceneOnPlay {
public:
    LoadInitSceneOnPlay();
    ~LoadInitSceneOnPlay();
    LoadInitSceneOnPlay(const LoadInitSceneOnPlay&) = delete;
    LoadInitSceneOnPlay& operator=(const LoadInitSceneOnPlay&) = delete;

    // The first live guard; a later one, while it lives, does nothing.
    static LoadInitSceneOnPlay* instance;
    bool initSceneLoaded = false;
};

} // namespace VEXO
