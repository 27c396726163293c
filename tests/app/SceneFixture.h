#pragma once

#include "app/SceneOne.h"
#include "content/TextItem.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

namespace VEXO::Testing {

// A data folder with no active scene and a silent log; leaves no scene or loader behind. Scenes
// start without the packaged corpora unless a test asks for them (App::SceneOne::packagedCorpora).
class SceneFixture : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        quiet_.emplace();
        SceneManager::SetActiveScene(-1);
        corpora_ = App::SceneOne::packagedCorpora;
        App::SceneOne::packagedCorpora.clear();
        // New texts take the style of the last text left, which lives as long as the process.
        Editor::TextItem::ResetPreset();
    }
    void TearDown() override
    {
        SceneManager::SetLoader({});
        SceneManager::SetActiveScene(-1);
        quiet_.reset();
        App::SceneOne::packagedCorpora = corpora_;
        DataDirTest::TearDown();
    }
    // Runs the event loop (and the frame clock) until `done`, at most `frames` rounds.
    static bool Until(const std::function<bool()>& done, int frames = 200)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            QCoreApplication::processEvents();
            Step();
        }
        return done();
    }

private:
    std::optional<LogCapture> quiet_;
    QStringList corpora_;
};

} // namespace VEXO::Testing
