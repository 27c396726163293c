/*
 * The constructor claims the static instance and asks for scene 0 unless that scene is already
 * active; a second live guard returns before either step.
 */
#include "core/LoadInitSceneOnPlay.h"

#include "core/SceneManager.h"

namespace VEXO {

LoadInitSceneOnPlay* LoadInitSceneOnPlay::instance = nullptr;

LoadInitSceneOnPlay::LoadInitSceneOnPlay()
{
    if (instance)
        return;
    instance = this;
    initSceneLoaded = true;
    if (SceneManager::ActiveScene() != 0)
        SceneManager::LoadScene(0);
}

LoadInitSceneOnPlay::~LoadInitSceneOnPlay()
{
    if (instance == this)
        instance = nullptr;
}

} // namespace VEXO
