// Picture import: decoding and downscaling one 24-megapixel JPEG to the store's area limit, and
// importing 200 pictures through the project store's import task (decode, downscale, PNG write,
// index write). Fixed seed and sizes.
//
// The same files are then handled in the same run by Pillow (python3-pil: decode plus resize,
// and decode plus resize plus PNG write) and by ImageMagick (convert/mogrify, the same area
// limit), when they are installed; each line prints the time per picture and our ratio to it.
// Pass --keep to leave the files in place.
#include "assets/AssetManager.h"
#include "assets/FileImportManager.h"
#include "core/FrameClock.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/UserData.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace VEXO;

namespace {

// An area in pixels (1024 x 1024), not a side length or a byte count. The same number goes to
// DecodeForStore, the Pillow script and ImageMagick, so all of them aim at the same picture size.
constexpr int MaxAssetSize = 1048576;

// A photo-like picture: soft shapes over noise, so the JPEG neither collapses nor explodes.
QImage Photo(QSize size, quint32 seed)
{
    std::mt19937 rng(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // One noise value from 0 to 31 is shared by the three channels. The sums wrap at 256
            // instead of clamping: 250 + 20 = 270 becomes 14, which adds hard edges to the
            // gradients.
            const int n = int(rng() & 31);
            line[x] = qRgb((x * 255 / size.width() + n) & 255, (y * 255 / size.height() + n) & 255, (x + y + n) & 255);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor(int(rng() & 255), int(rng() & 255), int(rng() & 255), 160));
        painter.setPen(Qt::NoPen);
        // The ellipse box is between 1/8 and just under 3/8 of the picture's width: 750 to 2249
        // for 6000. Its centre lies inside the picture, though the shape may hang over an edge. A
        // width under 4 would make the remainder divide by zero.
        const int w = size.width() / 8 + int(rng() % quint32(size.width() / 4));
        painter.drawEllipse(int(rng() % quint32(size.width())) - w / 2, int(rng() % quint32(size.height())) - w / 2, w, w);
    }
    return image;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorts its own copy, so the caller's order is kept. An even count gives the upper of the two
// middle values, and the list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs a program and gives its own timing printed on stdout (milliseconds), or -1.
double RunTimed(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // Waits up to ten minutes. A program that cannot start also ends up here, since
    // waitForFinished then returns false.
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return -1;
    }
    // Trimming comes first, because a trailing newline would otherwise make the last section
    // empty. Only the last line counts, so earlier output does no harm, and the interpreter's
    // start-up is not in the figure.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1).toDouble();
}

// Wall time of a whole program run, in milliseconds, or -1.
double RunWall(const QString& program, const QStringList& args)
{
    // The timer starts before the process does, so start-up, file reading and exit all count,
    // unlike in RunTimed.
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// Arguments are mode, area limit, output folder, then the paths. The printed figure is the total
// for all paths: the median of 5 runs for one path, a single run for more. target scales both
// sides by sqrt(limit / area), so 6000 x 4000 gives a factor of 0.209 and 1254 x 836. The size is
// read from the file again because draft may already have shrunk im.size, and im.load() forces the
// decode that Image.open puts off.
const char* PillowScript = R"PY(
import sys, time, math
from PIL import Image
mode, limit, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
paths = sys.argv[4:]
def target(w, h):
    if w * h <= limit:
        return w, h
    f = math.sqrt(limit / (w * h))
    return max(1, round(w * f)), max(1, round(h * f))
runs = 5 if len(paths) == 1 else 1
best = []
for r in range(runs):
    t0 = time.perf_counter()
    for i, p in enumerate(paths):
        im = Image.open(p)
        if mode == "draft":
            im.draft("RGB", target(*im.size))
        im = im.convert("RGBA") if im.mode not in ("RGB", "RGBA") else im
        size = target(*Image.open(p).size)
        if im.size != size:
            im = im.resize(size, Image.BILINEAR)
        else:
            im.load()
        if mode == "save":
            im.save("%s/%d.png" % (out, i))
    best.append((time.perf_counter() - t0) * 1000)
best.sort()
print(best[len(best) // 2])
)PY";

// Both times are totals over the same count pictures; only the printed per-picture figure is
// divided. Totals of 4000 and 5000 ms for 200 pictures print 25.00 ms/picture and a ratio of 0.80,
// and below 1 means ours is faster. A negative theirsMs marks a tool that is absent or failed.
void Line(const char* what, double oursMs, double theirsMs, int count)
{
    if (theirsMs < 0) {
        std::printf("  %-52s  (not available)\n", what);
        return;
    }
    std::printf("  %-52s %9.2f ms/picture   ours / theirs = %.2f\n", what, theirsMs / count, oursMs / theirsMs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool keep = app.arguments().contains(QStringLiteral("--keep"));
    QTemporaryDir dir;
    dir.setAutoRemove(!keep);
    const QString root = dir.path();
    // Set before any of the managers below is created, with the root they are to work under.
    qputenv("VEXO_DATA_DIR", root.toLocal8Bit());
    const QString sources = root + QStringLiteral("/sources");
    QDir().mkpath(sources);

    // 24 megapixels, quality 90.
    const QString big = sources + QStringLiteral("/photo24.jpg");
    Photo({6000, 4000}, 24).save(big, "JPG", 90);
    // 200 pictures: 150 camera-phone JPEGs of 12 megapixels down to 3, 50 PNG drawings.
    QStringList batch;
    for (int i = 0; i < 200; ++i) {
        // Every fourth picture is a PNG, 50 of 200. The PNGs run from 803 x 601 to 999 x 699,
        // under the area limit, so they need no downscale; each JPEG has at least 3 megapixels and
        // does.
        const bool png = i % 4 == 3;
        const QSize size = png ? QSize(800 + i, 600 + i / 2) : QSize(2000 + (i % 5) * 500, 1500 + (i % 5) * 375);
        const QString path = sources + QStringLiteral("/p%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(png ? "png" : "jpg");
        Photo(size, quint32(1000 + i)).save(path, png ? "PNG" : "JPG", png ? -1 : 88);
        batch << path;
    }
    std::printf("files: one 6000 x 4000 JPEG, 200 pictures (150 JPEG 2000x1500 to 4000x3000, 50 PNG ~900x650)\n");

    // 1. One 24-megapixel JPEG: decode and downscale.
    const QByteArray bytes = ReadAll(big);
    std::vector<double> ours, qtFull;
    QSize stored;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        t.start();
        const DecodedPicture d = FileImportManager::DecodeForStore(bytes, MaxAssetSize);
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
        stored = d.texture.size();
        t.restart();
        QImage full = QImage::fromData(bytes);
        // StoredSize has already worked out the final size, so the aspect ratio is ignored here;
        // keeping it could round one side differently from the size asked for.
        full = full.scaled(FileImportManager::StoredSize(full.size(), MaxAssetSize), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
        qtFull.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double oursBig = Median(ours);
    std::printf("\n24-megapixel JPEG to %d x %d (median of 5)\n", stored.width(), stored.height());
    std::printf("  %-52s %9.2f ms\n", "ours: DecodeForStore", oursBig);
    Line("Qt's reader, full decode + smooth scale", oursBig, Median(qtFull), 1);

    // Only /usr/bin is searched, so a python3 elsewhere on the PATH is not picked up. An empty
    // result means not found.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    const QString script = root + QStringLiteral("/pillow.py");
    {
        // The block closes the file, and so flushes the script to disk, before Python is asked to
        // run it.
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(PillowScript);
    }
    const QString out = root + QStringLiteral("/out");
    QDir().mkpath(out);
    // A trial import, so that a Python without Pillow gives "not available" lines instead of a
    // failed run for each mode.
    const bool pillow = !python.isEmpty() && QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import PIL")}) == 0;
    const QString limit = QString::number(MaxAssetSize);
    Line("Pillow: decode + bilinear resize", oursBig,
         pillow ? RunTimed(python, {script, QStringLiteral("plain"), limit, out, big}) : -1, 1);
    Line("Pillow: draft (DCT-scaled) decode + resize", oursBig,
         pillow ? RunTimed(python, {script, QStringLiteral("draft"), limit, out, big}) : -1, 1);
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"), {QStringLiteral("/usr/bin")});
    const QString mogrify = QStandardPaths::findExecutable(QStringLiteral("mogrify"), {QStringLiteral("/usr/bin")});
    // The null: target throws the result away, so no encoding or writing is timed, but the process
    // start is.
    Line("ImageMagick convert -resize area@ (whole process)", oursBig,
         convert.isEmpty() ? -1 : RunWall(convert, {big, QStringLiteral("-resize"), limit + QStringLiteral("@"), QStringLiteral("null:")}), 1);

    // 2. Importing 200 pictures through the store.
    QDir().mkpath(root + QStringLiteral("/VEXOProjects/Users"));
    Navigation::UserManager users;
    Navigation::ProjectManager projects;
    users.Start();
    projects.Start();
    Serialization::UserData user;
    user.name = QStringLiteral("Bench");
    user.iconPath = QStringLiteral("");
    users.NewUser(user);
    users.SelectUser(user);
    Navigation::AssetManager store;
    store.maxLocalAsset = -1;
    store.toast = [](const QString&, bool) {};
    store.Start();
    projects.CreateNewProject(QStringLiteral("Bench"), Serialization::ProjectData::Format::COMIC_STRIP);
    projects.NewShortProject();
    QElapsedTimer t;
    t.start();
    const Task import = store.AddLocalAssetsAsync(batch);
    // No event loop runs here, so this loop has to drive the clock itself. It ticks again at once
    // instead of waiting out 1/64 s, which keeps idle frame time out of the result.
    while (import.Running())
        FrameClock::Main().Tick(1.0 / 64.0);
    const double oursBatch = double(t.nsecsElapsed()) / 1e6;
    // Printed beside the time so that a partial import shows; the per-picture figure divides by
    // 200 whatever was stored.
    const int imported = int(store.LocalAssetsDictionary().Count());
    std::printf("\nImporting 200 pictures (%d stored), frames stepped without waiting\n", imported);
    std::printf("  %-52s %9.2f ms/picture (%.0f ms in all)\n", "ours: AddLocalAssetsAsync (decode, scale, PNG, index)",
                oursBatch / 200, oursBatch);
    // The decode and downscale alone, the part Pillow's first line does.
    QElapsedTimer decodeTimer;
    decodeTimer.start();
    // The file read belongs in this time, because the Pillow script opens each file inside its own
    // timing as well.
    for (const QString& path : batch)
        FileImportManager::DecodeForStore(ReadAll(path), MaxAssetSize);
    const double oursDecode = double(decodeTimer.nsecsElapsed()) / 1e6;
    std::printf("  %-52s %9.2f ms/picture\n", "ours: DecodeForStore alone (read, decode, scale)", oursDecode / 200);
    QStringList pillowArgs = {script, QStringLiteral("plain"), limit, out};
    pillowArgs << batch;
    // One run serves both lines below, compared first with the whole import and then with the
    // decode alone.
    const double pillowDecode = pillow ? RunTimed(python, pillowArgs) : -1;
    Line("Pillow: decode + resize (vs our whole import)", oursBatch, pillowDecode, 200);
    Line("Pillow: decode + resize (vs our DecodeForStore alone)", oursDecode, pillowDecode, 200);
    // Index 1 is the mode, right after the script path; the limit, output folder and files stay as
    // they were.
    pillowArgs[1] = QStringLiteral("save");
    Line("Pillow: decode + resize + PNG write", oursBatch, pillow ? RunTimed(python, pillowArgs) : -1, 200);
    // With -path the results go to the output folder instead of beside the sources. They keep
    // their base names (p000.png), so they do not collide with Pillow's 0.png. The > shrinks
    // larger pictures only; without it the small PNGs would be enlarged to the limit.
    QStringList mogrifyArgs = {QStringLiteral("-path"), out, QStringLiteral("-format"), QStringLiteral("png"),
                               QStringLiteral("-resize"), limit + QStringLiteral("@>")};
    mogrifyArgs << batch;
    Line("ImageMagick mogrify -resize area@> to PNG", oursBatch, mogrify.isEmpty() ? -1 : RunWall(mogrify, mogrifyArgs), 200);
    return 0;
}
