/*
 * Passes scene requests to the installed loader and remembers the index reported back through
 * SetActiveScene.
 */
#include "core/SceneManager.h"

#include "core/Log.h"

namespace VEXO {

Event<int> SceneManager::OnSceneLoaded;

namespace {
// Function-local, so the loader is constructed before its first use, even during static
// initialisation.
SceneManager::Loader& CurrentLoader()
{
    static SceneManager::Loader loader;
    return loader;
}
int activeScene = -1;
} // namespace

void SceneManager::SetLoader(Loader loader)
{
    CurrentLoader() = std::move(loader);
}

void SceneManager::LoadScene(int buildIndex)
{
    if (!CurrentLoader()) {
        Log::Warning(QStringLiteral("Scene %1 asked for but no scene loader is installed").arg(buildIndex));
        return;
    }
    CurrentLoader()(buildIndex);
}

int SceneManager::ActiveScene()
{
    return activeScene;
}

void SceneManager::SetActiveScene(int buildIndex)
{
    // Stored before the event, so handlers calling ActiveScene already get the new index.
    activeScene = buildIndex;
    OnSceneLoaded.Raise(buildIndex);
}

} // namespace VEXO
