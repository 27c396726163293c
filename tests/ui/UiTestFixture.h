#pragma once

#include "core/InputManager.h"
#include "support/TempDataDir.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/ModalManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace VEXO::Testing {

// A 1366 x 768 root with the theme and the modal layer, on a clean frame clock. The clock is
// ticked once before each test so a slide's first step already sees a 1/64 s frame.
class UiTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        root = std::make_unique<QWidget>();
        root->resize(1366, 768);
        modals = new Utilities::ModalManager(root.get());
        Step();
    }
    void TearDown() override
    {
        root.reset();
        FlushDeletes();
        DataDirTest::TearDown();
    }
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Saves a grab of `widget` for a person to look at: into VEXO_SCREENSHOT_DIR when it is
    // set, else into a temporary folder that goes with the test. Returns the file's path.
    QString SaveShot(QWidget& widget, const QString& name)
    {
        const QByteArray chosen = qgetenv("VEXO_SCREENSHOT_DIR");
        const QDir dir(chosen.isEmpty() ? shots_.path() : QString::fromLocal8Bit(chosen));
        const QString path = dir.filePath(name);
        widget.grab().save(path);
        return path;
    }

    InputManager input;
    UI::ColorManager colors;
    UI::FontManager fonts;
    std::unique_ptr<QWidget> root;
    Utilities::ModalManager* modals = nullptr;

private:
    QTemporaryDir shots_;
};

} // namespace VEXO::Testing
