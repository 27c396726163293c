// Corpus import. First a 200-picture corpus zip in the packaged layout ("Cluster.xml", "Highres",
// "Thumbnails"; pictures stored, as the build's tool writes them): its extraction with every
// check (ZipExtractor) against Info-ZIP's `unzip` extracting the same archive in the same run,
// then the whole import (checks, extraction into the staging folder, the walk one picture per
// frame, the swap and the index write) with the frame clock stepped by hand. Then the start of
// the picture store and of the running scene with the four packaged corpora already imported,
// against a start with none. Fixed seed and sizes; each figure is the median of its runs.
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "assets/AssetManager.h"
#include "assets/ZipExtractor.h"
#include "core/FrameClock.h"
#include "core/GameManager.h"
#include "core/records/ClusterSourceData.h"
#include "core/serialization/XmlSerializer.h"
#include "ui/LoadingManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace VEXO;

namespace {

// Divides the whole figures into the per-picture ones. Runs is the usual sample count. It is odd,
// so the median is a measured value.
constexpr int Pictures = 200;
constexpr int Runs = 5;

// The PNG is encoded in memory, because MakeCorpus hands finished byte arrays to libzip and needs
// no picture files on disk.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A cut-out like the packaged ones: soft shapes on a transparent ground.
QImage Cutout(quint32 seed)
{
    // The seed fixes the number sequence, so a given build draws the same shapes for the same
    // picture on every run. MakeCorpus passes 1000 + i.
    QRandomGenerator random(seed);
    QImage image(480, 480, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 14; ++i) {
        p.setPen(QPen(Qt::black, 4));
        // The upper bounds are exclusive: hue 0 to 359, saturation 120 to 239, value 160 to 249.
        p.setBrush(QColor::fromHsv(random.bounded(360), 120 + random.bounded(120), 160 + random.bounded(90)));
        // Centres lie between 60 and 419 and radii between 20 and 79, so a large shape near a side
        // is clipped by the picture's edge.
        p.drawEllipse(QPointF(60 + random.bounded(360), 60 + random.bounded(360)), 20 + random.bounded(60), 20 + random.bounded(60));
    }
    return image;
}

// Builds every entry in memory first, then writes them in one go. Returns false when the archive
// cannot be opened, extended or written.
bool MakeCorpus(const QString& path)
{
    Serialization::ClusterSourceData cluster;
    cluster.name = QStringLiteral("Bench");
    cluster.assets.emplace();
    std::map<QString, QByteArray> files;
    for (int i = 0; i < Pictures; ++i) {
        // Padded to three digits: i = 7 gives picture007.png. The same name is used in both
        // folders and in the cluster record, which ties the three together.
        const QString name = QStringLiteral("picture%1.png").arg(i, 3, 10, QLatin1Char('0'));
        const QImage image = Cutout(quint32(1000 + i));
        files[QStringLiteral("Highres/") + name] = Png(image);
        files[QStringLiteral("Thumbnails/") + name] = Png(image.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto asset = std::make_shared<Serialization::ClusterAssetData>();
        asset->id = QUuid::createUuid();
        asset->filename = name;
        asset->title = name;
        asset->author = QStringLiteral("Bench");
        cluster.assets->push_back(asset);
    }
    files[QStringLiteral("Cluster.xml")] = Serialization::XmlSerializer::Write(cluster);
    int error = 0;
    // ZIP_TRUNCATE drops whatever an existing file at this path held.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, bytes] : files) {
        // The last argument 0 means libzip neither copies nor frees the bytes. It reads them
        // during zip_close, so `files` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, 0);
        if (index < 0)
            return false;
        // PNG data is already compressed, so it is stored as it is. Only Cluster.xml is deflated,
        // at level 9.
        zip_set_file_compression(archive, zip_uint64_t(index), name.endsWith(QLatin1String(".png")) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    // The entries are read and written to disk here, so an input or output error may show up only
    // in this result.
    return zip_close(archive) == 0;
}

// Sorts its own copy and needs at least one value. Five values give index 2, the middle one; an
// even count gives the upper of the two middle ones.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `setUp` before each timer start, so its cost is not counted; an empty one is skipped. The
// first failing run ends the series and gives -1 instead of a median.
double Time(const std::function<void()>& setUp, const std::function<bool()>& run, int runs = Runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (setUp)
            setUp();
        QElapsedTimer timer;
        timer.start();
        if (!run()) {
            std::fprintf(stderr, "a run failed\n");
            return -1;
        }
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return Median(ms);
}

// Advances the frame clock by a fixed 1/64 s per frame without waiting, so work spread over frames
// runs as fast as the caller loops.
void Step(int frames = 1)
{
    for (int i = 0; i < frames; ++i)
        FrameClock::Main().Tick(1.0 / 64.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is built, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    const QString archive = work.path() + QStringLiteral("/Bench.zip");
    if (!MakeCorpus(archive)) {
        std::fprintf(stderr, "the corpus archive cannot be made\n");
        return 1;
    }
    std::printf("corpus: %d pictures + thumbnails, %.1f MB\n", Pictures, QFileInfo(archive).size() / 1e6);
    const QString target = work.path() + QStringLiteral("/out");
    // Set-up for both extractors: each run starts with an empty target folder, so neither gains or
    // loses from files left by the run before.
    auto fresh = [&] {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    };

    const double ours = Time(fresh, [&] { return bool(ZipExtractor::Extract(archive, target)); });
    std::printf("extract with checks (ZipExtractor): %8.1f ms  (%.3f ms per picture)\n", ours, ours / Pictures);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (!unzip.isEmpty()) {
        // This figure includes launching the unzip process, which the in-process extractor does
        // not pay. A non-zero exit code counts as a failed run.
        const double peer = Time(fresh, [&] {
            return QProcess::execute(unzip, {QStringLiteral("-q"), QStringLiteral("-o"), archive, QStringLiteral("-d"), target}) == 0;
        });
        std::printf("Info-ZIP unzip -q                 : %8.1f ms  (ours / unzip = %.2f)\n", peer, ours / peer);
    } else {
        std::printf("Info-ZIP unzip not installed: no peer figure\n");
    }

    // The whole import through the store, as the browser's import button runs it.
    const QString data = work.path() + QStringLiteral("/data");
    // Names the data folder before the store is built. The later sections switch the same variable
    // between folders.
    qputenv("VEXO_DATA_DIR", data.toLocal8Bit());
    QDir().mkpath(data + QStringLiteral("/VEXOProjects/Users"));
    {
        Navigation::AssetManager store;
        store.toast = [](const QString&, bool) {};
        // Stands in for the overlay: runs the work at once, so the import goes on without a
        // window.
        store.loadingOverlay = [](bool, std::function<void()> work) {
            if (work)
                work();
        };
        store.loadingProgress = [](double) {};
        store.Start();
        // There is no set-up, so all the runs import the same archive into the same store and data
        // folder. `ok` starts false, so a task that ends without reporting success counts as a
        // failed run.
        const double import = Time({}, [&] {
            bool ok = false;
            Task task = store.ImportClusterFromArchiveAsync({archive}, true, [&](const Result& r) { ok = bool(r); });
            while (task.Running())
                Step();
            return ok;
        });
        std::printf("whole import (checks, extraction, walk, swap, index): %8.1f ms  (%.3f ms per picture)\n", import,
                    import / Pictures);
    }

    // Start-up of the store: none imported against the four packaged corpora already imported.
    auto storeStart = [&](const QStringList& core) {
        // The store is local to the run, so the time covers building it, starting it, any import
        // of corpora and its destruction.
        return Time({}, [&] {
            Navigation::AssetManager store;
            store.coreClusters = core;
            store.toast = [](const QString&, bool) {};
            store.loadingOverlay = [](bool, std::function<void()> work) {
                if (work)
                    work();
            };
            store.Start();
            // The import moves on with the frame clock, so the loop has to step it until the store
            // reports the end.
            while (store.IsImportingCoreClusters())
                Step();
            return true;
        });
    };
    const QStringList packaged = {QStringLiteral("characters"), QStringLiteral("bubbles"), QStringLiteral("onomatopoeia"),
                                  QStringLiteral("backgrounds")};
    const QString emptyData = work.path() + QStringLiteral("/empty");
    QDir().mkpath(emptyData + QStringLiteral("/VEXOProjects/Users"));
    const QString fullData = work.path() + QStringLiteral("/full");
    QDir().mkpath(fullData + QStringLiteral("/VEXOProjects/Users"));
    qputenv("VEXO_DATA_DIR", fullData.toLocal8Bit());
    // Called only to fill the folder; its median is dropped because its first run includes the
    // import. It must come before the measured start on the same folder.
    storeStart(packaged); // the first start imports them
    qputenv("VEXO_DATA_DIR", emptyData.toLocal8Bit());
    const double none = storeStart({});
    qputenv("VEXO_DATA_DIR", fullData.toLocal8Bit());
    const double imported = storeStart(packaged);
    std::printf("store start, no corpus                : %8.2f ms\n", none);
    std::printf("store start, 4 packaged corpora there : %8.2f ms  (ratio %.2f)\n", imported, imported / none);

    // The running scene: built, started, until the overlay lets the pointer through (the browser
    // fills behind it when there are corpora).
    auto sceneStart = [&](const QStringList& core) {
        // Set before SceneOne is built in the runs below.
        App::SceneOne::packagedCorpora = core;
        return Time({}, [&] {
            auto zero = std::make_unique<App::SceneZero>(App::StartOptions{});
            auto one = std::make_unique<App::SceneOne>();
            one->show();
            // Caps the wait at 3000 frames, which is 3000 / 64 = about 47 s of clock time.
            for (int i = 0; i < 3000; ++i) {
                QCoreApplication::processEvents();
                Step();
                // The test can first succeed at i = 3, after four frames, so an overlay not yet
                // raised in the first frames is not taken for a finished start.
                if (i > 2 && !Utilities::LoadingManager::Instance()->BlocksInput() &&
                    !Navigation::AssetManager::Instance()->IsImportingCoreClusters())
                    break;
            }
            // Scene one goes first, then scene zero, the reverse of their building. Both teardowns
            // are inside the timing.
            one.reset();
            zero.reset();
            return true;
        }, 3);
    };
    // Uses the two folders prepared for the store figures, so the packaged corpora are already in
    // the full one.
    qputenv("VEXO_DATA_DIR", emptyData.toLocal8Bit());
    const double sceneNone = sceneStart({});
    qputenv("VEXO_DATA_DIR", fullData.toLocal8Bit());
    const double sceneImported = sceneStart(packaged);
    std::printf("scene start, no corpus                : %8.1f ms\n", sceneNone);
    std::printf("scene start, 4 packaged corpora there : %8.1f ms  (ratio %.2f)\n", sceneImported, sceneImported / sceneNone);
    return 0;
}
