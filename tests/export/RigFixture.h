#pragma once

#include "content/ContentFixture.h"
#include "export/ExportManager.h"
#include "platform/Gallery.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

namespace VEXO::Testing {

using Utilities::Export::ExportManager;
using Quality = ExportManager::Quality;

// The page editor with a project open (ContentTest), a started export rig, and a gallery in a
// folder of the test's own.
class RigTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        ASSERT_TRUE(pictures.isValid());
        previousPictures = qgetenv("VEXO_PICTURES_DIR");
        qputenv("VEXO_PICTURES_DIR", pictures.path().toLocal8Bit());
        rig = std::make_unique<ExportManager>();
        ExportManager::Hooks hooks;
        hooks.toast = [this](const QString& key) { rigToasts << key; };
        hooks.dismissModal = [this] { ++dismissed; };
        hooks.share = [this](const QString& path) { shared << path; };
        rig->SetHooks(hooks);
        rig->Start();
    }
    void TearDown() override
    {
        rig.reset();
        qputenv("VEXO_PICTURES_DIR", previousPictures);
        ContentTest::TearDown();
    }

    // Steps the clock until `done` holds; the writers are real threads, so this may take more
    // than one frame, but never sleeps. False after five seconds of wall time.
    static bool StepUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 5000)
                return false;
            Step();
            QThread::yieldCurrentThread();
        }
        return true;
    }

    QTemporaryDir pictures;
    QByteArray previousPictures;
    std::unique_ptr<ExportManager> rig;
    QStringList rigToasts;
    QStringList shared;
    int dismissed = 0;
};

} // namespace VEXO::Testing
