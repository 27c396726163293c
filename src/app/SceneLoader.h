#pragma once

#include "app/StartOptions.h"

#include <QObject>

#include <memory>

namespace VEXO::App {

class SceneOne;
class SceneZero;

// Builds the scenes the scene manager asks for. Scene 0 is built once and kept for the run;
// loading scene 1 replaces any scene 1 shown before.
class SceneLoader : public QObject {
public:
    explicit SceneLoader(StartOptions options, QObject* parent = nullptr);
    ~SceneLoader() override;

    // Installs itself as the scene manager's loader; loads run from the event loop.
    void Install();
    void Load(int buildIndex);

    SceneOne* Main() const { return sceneOne_.get(); }

private:
    StartOptions options_;
    std::unique_ptr<SceneZero> sceneZero_;
    std::unique_ptr<SceneOne> sceneOne_;
};

} // namespace VEXO::App
