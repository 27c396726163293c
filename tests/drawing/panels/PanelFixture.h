#pragma once

#include "core/LocalizationManager.h"
#include "drawing/DrawProperties.h"
#include "drawing/ToolPreview.h"
#include "support/HookGuard.h"
#include "support/TempDataDir.h"
#include "ui/ColorManager.h"
#include "ui/UiText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace VEXO::Testing {

// The drawing editor's tool state and brush preview with a language table loaded, on a clean
// frame clock. `root` is a top-level stand-in for the editor screen.
class PanelTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        LoadLanguage(QStringLiteral("content-EN"));
        preview.Start(&properties, Drawings::Color{0.898f, 0.251f, 0.302f, 1.f}, Drawings::Color::Clear());
        root = std::make_unique<QWidget>();
        root->resize(1366, 768);
    }
    void TearDown() override
    {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UI::UiText::SetLookup({});
        DataDirTest::TearDown();
    }

    void LoadLanguage(const QString& table)
    {
        localization.LoadLocalizedText(table);
        for (int i = 0; i < 10 && !Utilities::LocalizationManager::GetIsReady(); ++i)
            Step();
        ASSERT_TRUE(Utilities::LocalizationManager::GetIsReady());
        UI::UiText::SetLookup([this](const QString& key) { return localization.GetLocalizedValue(key); });
        Step(2);
    }

    // Saves a grab for a person to look at: into VEXO_SCREENSHOT_DIR when it is set, else into
    // a temporary folder that goes with the test. Returns the file's path.
    QString SaveShot(QWidget& widget, const QString& name)
    {
        const QByteArray chosen = qgetenv("VEXO_SCREENSHOT_DIR");
        const QDir dir(chosen.isEmpty() ? shots_.path() : QString::fromLocal8Bit(chosen));
        dir.mkpath(QStringLiteral("."));
        const QString path = dir.filePath(name);
        widget.grab().save(path);
        return path;
    }

    static QColor Themed(UI::ColorManager::ColorType type) { return UI::ColorManager::Themed(type); }

    Utilities::LocalizationManager localization;
    Drawings::DrawProperties properties;
    Drawings::ToolPreview preview;
    std::unique_ptr<QWidget> root;

private:
    QTemporaryDir shots_;
};

} // namespace VEXO::Testing
