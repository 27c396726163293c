/*
 * Drives the importer's requests for one picture, for picture paths and for an archive, with a
 * picker whose answer the test gives itself. Each test first makes a request with its callbacks,
 * then calls Choose or Cancel, and checks which callbacks ran and with what. The order matters,
 * because the answer belongs to the request made before it. The archive test also watches the
 * loading overlay between request and answer.
 */
#include "assets/FileImportManager.h"
#include "platform/ScriptedFilePicker.h"
#include "support/TempDataDir.h"
#include "ui/LoadingManager.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>

using namespace VEXO;

class PickerTest : public Testing::DataDirTest {
protected:
    // Writes a real picture file into the test's data directory, because the importer is handed a
    // path and has to decode what lies there. A later call with the same name overwrites the
    // earlier file.
    QString Picture(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(10, 200, 90));
        const QString path = DataPath() + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Declared before the importer, so it is built first and destroyed last.
    Platform::ScriptedFilePicker picker;
    FileImportManager importer;
};

TEST_F(PickerTest, ConstrainedPicksShrinkToTheLongerSideAndNeverGrow)
{
    struct Case {
        QSize picked;
        bool constraint;
        // With the constraint, 1024 x 768 has its longer side brought to 256, and the other
        // becomes 768 * 256 / 1024 = 192.
        QSize received;
    } cases[] = {
        {{1024, 768}, true, {256, 192}},
        {{200, 100}, true, {200, 100}},
        {{1024, 768}, false, {1024, 768}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a callback that never runs cannot pass on the size left by the
        // case before.
        std::optional<QSize> received;
        importer.ImportImage([&](const QImage& image) { received = image.size(); }, c.constraint);
        picker.Choose(Picture(QStringLiteral("pick.png"), c.picked));
        ASSERT_TRUE(received.has_value());
        EXPECT_EQ(*received, c.received) << c.picked.width() << " x " << c.picked.height();
    }
}

TEST_F(PickerTest, CancelAndUndecodableFilesReachOnlyTheirOwnCallbacks)
{
    int pictures = 0;
    int cancels = 0;
    QString failedPath;
    auto pick = [&] {
        importer.ImportImage([&](const QImage&) { ++pictures; }, true, [&] { ++cancels; },
                             [&](const QString& path) { failedPath = path; });
    };
    pick();
    picker.Cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(pictures, 0);

    // The name ends in .png but the bytes are text, so the failure has to come from decoding and
    // not from the extension.
    const QString text = DataPath() + QStringLiteral("/notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    pick();
    picker.Choose(text);
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(failedPath, text);

    QStringList paths;
    importer.ImportImages([&](const QStringList& p) { paths = p; });
    picker.Choose(text);
    EXPECT_EQ(paths, QStringList{text}) << "the path picker hands the path on as it is";
}

TEST_F(PickerTest, ArchivePickHidesTheOverlayBeforeTheCallback)
{
    QWidget root;
    // Declared after its parent widget, so it is destroyed first; the other way round the parent
    // would delete an object on the stack.
    Utilities::LoadingManager overlay(&root);
    // Starts as true, so the check below also fails if the callback never runs.
    bool loadingAtCallback = true;
    QStringList chosen;
    importer.ImportZip([&](const QStringList& paths) {
        loadingAtCallback = overlay.IsLoading();
        chosen = paths;
    });
    EXPECT_TRUE(overlay.IsLoading()) << "the overlay is up while the browser is open";
    EXPECT_EQ(overlay.MessageKey(), QStringLiteral("GE_loading_import_asset"));
    EXPECT_EQ(picker.LastExtensions(), QStringList{QStringLiteral(".zip")});
    picker.Choose(QStringLiteral("/tmp/corpus.zip"));
    EXPECT_FALSE(loadingAtCallback);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("/tmp/corpus.zip")});

    bool cancelled = false;
    importer.ImportZip([&](const QStringList&) { FAIL() << "no callback on a cancel"; }, [&] { cancelled = true; });
    picker.Cancel();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(overlay.IsLoading());
}
