/*
 * Scene requests pass through a hook into the event loop, then Load builds or drops the scene
 * objects held here and records the active index.
 */
#include "app/SceneLoader.h"

#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "core/Log.h"
#include "core/SceneManager.h"

#include <QPointer>
#include <QTimer>

namespace VEXO::App {

SceneLoader::SceneLoader(StartOptions options, QObject* parent) : QObject(parent), options_(options) {}

SceneLoader::~SceneLoader()
{
    // Cleared first, so no request reaches this object while its scenes are being torn down.
    SceneManager::SetLoader({});
    sceneOne_.reset(); // scene 1's managers go before the start-up manager
    sceneZero_.reset();
}

void SceneLoader::Install()
{
    QPointer<SceneLoader> self(this);
    SceneManager::SetLoader([self](int buildIndex) {
        // Deferred because Load may destroy the very scene whose code made the request; that code
        // returns first.
        QTimer::singleShot(0, self, [self, buildIndex] {
            if (self)
                self->Load(buildIndex);
        });
    });
}

void SceneLoader::Load(int buildIndex)
{
    switch (buildIndex) {
    case 0:
        sceneOne_.reset(); // scene 1 does not survive a scene load; the start-up manager does
        if (sceneZero_) {
            Log::Info(QStringLiteral("Scene 0 loaded again: the start-up manager keeps running"));
            SceneManager::SetActiveScene(0);
            return;
        }
        sceneZero_ = std::make_unique<SceneZero>(options_);
        SceneManager::SetActiveScene(0);
        sceneZero_->Start();
        return;
    case 1:
        // The old scene must go before the new one is built: its destructor clears global hooks
        // that the new constructor sets.
        sceneOne_.reset();
        sceneOne_ = std::make_unique<SceneOne>();
        sceneOne_->show();
        Log::Info(QStringLiteral("Scene 1 loaded"));
        SceneManager::SetActiveScene(1);
        return;
    // An unknown index leaves both scenes and the active index as they were.
    default:
        Log::Warning(QStringLiteral("No scene %1").arg(buildIndex));
    }
}

} // namespace VEXO::App
