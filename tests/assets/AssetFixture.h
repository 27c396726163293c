/*
 * Prepares a user, an open project and a running picture store for tests, and records what the
 * store reports. SetUp builds them in dependency order and TearDown releases them in reverse. The
 * helpers write source files outside the store's own folder, step tasks frame by frame and read
 * back the recorded messages.
 */
#pragma once

#include "assets/AssetManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/UserData.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>
#include <vector>

#include <ostream>

// GoogleTest finds PrintTo through the argument's namespace, so these overloads must sit in Qt's,
// which the macros open when Qt is built with one. Failed comparisons then show readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(", ").toStdString() << ']'; }
QT_END_NAMESPACE

namespace VEXO::Testing {

// A data folder with a profile and an open project, and the picture store started as the scene
// starts it. Toasts and overlay calls are recorded instead of shown.
class AssetStoreTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        QDir().mkpath(DataPath() + QStringLiteral("/VEXOProjects/Users"));
        users = std::make_unique<Navigation::UserManager>();
        projects = std::make_unique<Navigation::ProjectManager>();
        users->Start();
        projects->Start();
        Serialization::UserData alice;
        alice.name = QStringLiteral("Alice");
        alice.iconPath = QStringLiteral("");
        ASSERT_TRUE(users->NewUser(alice));
        users->SelectUser(alice);
        // The store is started after the user is selected and before the project is created, so it
        // is already running when the project opens.
        MakeStore();
        ASSERT_TRUE(projects->CreateNewProject(QStringLiteral("Pictures"), Serialization::ProjectData::Format::COMIC_STRIP));
        ASSERT_TRUE(projects->NewShortProject());
        ASSERT_TRUE(projects->IsProjectSelected());
        project = projects->ActiveProject();
        sources = DataPath() + QStringLiteral("/sources");
        QDir().mkpath(sources);
    }
    void TearDown() override
    {
        // The store's callbacks write to this fixture's lists, so it is destroyed first, while
        // they and both managers still exist.
        store.reset();
        projects.reset();
        users.reset();
        DataDirTest::TearDown();
    }
    // Can be called again to restart the store with other clusters; the recorded lists are not
    // cleared. The callbacks are set before Start so that calls made while starting are recorded
    // too.
    void MakeStore(QStringList coreClusters = {})
    {
        store = std::make_unique<Navigation::AssetManager>();
        store->coreClusters = std::move(coreClusters);
        store->toast = [this](const QString& key, bool alert) { toasts.emplace_back(key, alert); };
        store->loadingOverlay = [this](bool shown, std::function<void()> work) {
            // The work runs at once, inside the call, so its effects are in place when the store
            // gets control back.
            overlay.push_back(shown);
            if (work)
                work();
        };
        store->loadingProgress = [this](double p) { progress.push_back(p); };
        store->Start();
    }
    QString LocalPath() const { return projects->ActiveProjectPath() + QStringLiteral("/LocalAssets"); }
    QString IndexPath() const { return LocalPath() + QStringLiteral("/LocalAssets.bin"); }

    // A picture file with a gradient, so a wrong scale or flip shows in its pixels.
    QString WritePicture(const QString& name, QSize size, const char* format = nullptr)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(40, 120, 200));
        QPainter painter(&image);
        // Only the top left quarter gets the second colour, so a flip changes which corner holds
        // it. Halves round down: a 5 x 3 picture gets a 2 x 1 block.
        painter.fillRect(0, 0, size.width() / 2, size.height() / 2, QColor(220, 60, 30));
        painter.end();
        const QString path = sources + QLatin1Char('/') + name;
        // With a null format Qt picks the encoder from the file name's suffix; passing one allows
        // a suffix that does not match the content.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString WriteBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = sources + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when the function returns, so the bytes are written out before the
        // caller uses the path.
        file.write(bytes);
        return path;
    }
    // Runs the frames of a task to its end.
    static void RunToEnd(const Task& task, int maxFrames = 2000)
    {
        // Stops silently after maxFrames, so a test that needs the task finished must check that
        // itself.
        for (int i = 0; i < maxFrames && task.Running(); ++i)
            Step();
    }
    // Keeps the order and any repeats of the toasts but drops their alert flag.
    std::vector<QString> ToastKeys() const
    {
        std::vector<QString> keys;
        for (const auto& t : toasts)
            keys.push_back(t.first);
        return keys;
    }

    std::unique_ptr<Navigation::UserManager> users;
    std::unique_ptr<Navigation::ProjectManager> projects;
    std::unique_ptr<Navigation::AssetManager> store;
    std::shared_ptr<Serialization::ProjectData> project;
    QString sources;
    std::vector<std::pair<QString, bool>> toasts;
    std::vector<bool> overlay;
    std::vector<double> progress;
};

} // namespace VEXO::Testing
