// The export rig under load: a 650 x 800 page of 24 panels, each holding a picture, drawn at
// the MEDIUM scale (1300 x 1600 pixels) and written as PNG, against Pillow writing the very
// same pixels at the same zlib level in the same run; then the thumbnails of a 20-page project,
// rendered and written by the writer threads. Fixed sizes and seeds; time per operation is
// printed. Runs offscreen on temporary data and picture folders.
#include "assets/AssetManager.h"
#include "core/ActionStack.h"
#include "core/FrameClock.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/AssetSourceData.h"
#include "core/records/PageData.h"
#include "core/records/UserData.h"
#include "export/ExportManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/graph/PageGraph.h"

#include "ExportBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace VEXO;
using Editor::Disposition::PageEditor;
using Editor::Graph::CaseNode;
using Serialization::PageData;
using Utilities::Export::ExportManager;

namespace {

// A picture with gradients and grain, as a photo or a drawing has: nothing a PNG filter or
// zlib finds trivially.
QImage Picture(int w, int h, std::mt19937& random)
{
    // The image holds four bytes a pixel, which is what lets each row be written as QRgb values.
    // Red follows x and green follows y: with w = 300, x = 150 gives 150 * 255 / 300 = 127, so red
    // lands between 115 and 139. Blue is 128 plus or minus at most 48. The clamps matter at the
    // edges, where grain would push a value below 0 or above 255.
    QImage image(w, h, QImage::Format_ARGB32);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(std::clamp(x * 255 / w + grain(random), 0, 255), std::clamp(y * 255 / h + grain(random), 0, 255),
                           std::clamp(128 + grain(random) * 4, 0, 255));
    }
    return image;
}

// 6 rows of 4 panels on a 650 x 800 page, each panel with one picture of the store.
std::shared_ptr<PageData> TwentyFourPanels(PageEditor& editor, const std::vector<QUuid>& pictures)
{
    auto page = editor.NewPage(Serialization::ProjectData::Format::WAFFLE);
    auto& graph = *page->graph;
    // The split starts from the one case at the front of the new page's order, so that list must
    // not be empty.
    CaseNode* first = graph.FindCaseById(graph.GetOrderedCase().front());
    std::vector<CaseNode*> rows{first};
    // The first case stays in use as the top row, and the cases returned by the split join it. The
    // rows are gathered before any is split sideways, so the second loop never walks a list that
    // is changing.
    for (CaseNode* r : first->SplitV(6))
        rows.push_back(r);
    for (CaseNode* r : rows)
        r->SplitH(4);
    // The frame list is optional and has to be created before the loop below can push into it.
    page->frames.emplace();
    int i = 0;
    // The order is asked for again after the splits, so it names the final panels. Each frame is
    // tied to its panel by this id alone.
    for (const QUuid& id : graph.GetOrderedCase()) {
        auto f = std::make_shared<Serialization::FrameData>();
        f->nodeId = id;
        auto a = std::make_shared<Serialization::AssetData>();
        // Pictures are dealt out in turn and the counter moves on here, so the item id below
        // counts from 1: with four pictures, the fifth panel takes pictures[0] and is named "p5".
        // The list must not be empty, since its size is the divisor.
        a->sourceId = pictures[std::size_t(i++) % pictures.size()];
        a->itemId = QStringLiteral("p%1").arg(i);
        a->transform = std::make_shared<Serialization::TransformData>();
        a->transform->position = std::make_shared<Serialization::Vector3Data>(0.f, 0.f, 0.f);
        a->transform->rotation = std::make_shared<Serialization::QuaternionData>(0.f, 0.f, 0.f, 1.f);
        a->transform->scale = std::make_shared<Serialization::Vector3Data>(1.f, 1.f, 1.f);
        a->transform->dimension = std::make_shared<Serialization::Vector2Data>(150.f, 120.f);
        f->assets->push_back(a);
        page->frames->push_back(f);
    }
    return page;
}

// Calls f once untimed, then runs times, and returns the mean: 10 runs in 50,000,000 ns give 5 ms.
// runs must be above zero. Whatever f stores through its captures is left as the last call made
// it, which main relies on for the captured image and the PNG bytes.
template <class F>
double MillisecondsPerOp(int runs, F&& f)
{
    f(); // warm-up
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        f();
    return double(timer.nsecsElapsed()) / 1e6 / runs;
}

// Pillow's PNG writer on the same RGB pixels at zlib level 6, timed inside Python.
double PillowMillisecondsPerOp(const QImage& image, int runs, const QString& folder)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray raw;
    // Rows are copied one at a time because QImage pads each to a multiple of four bytes, while
    // Pillow expects packed pixels. A width of 1300 gives 3900 bytes and no padding, but 1301
    // would give 3903 bytes stored in 3904.
    for (int y = 0; y < rgb.height(); ++y)
        raw.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    QFile file(QDir(folder).filePath(QStringLiteral("pixels.rgb")));
    // A negative result means no measurement; main then leaves out the ratio.
    if (!file.open(QIODevice::WriteOnly) || file.write(raw) != raw.size())
        return -1;
    // Closing flushes the buffered pixels to disk before Python opens the file.
    file.close();
    // With -c, sys.argv[0] is the switch itself, so the file name is argv[1]. Starting Python,
    // importing Pillow and reading the pixels all stay outside the timed loop, and one untimed
    // save comes first, as on the rig's side.
    const QString script = QStringLiteral(
        "import io, sys, time\n"
        "from PIL import Image\n"
        "w, h, runs = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "def once():\n"
        "    out = io.BytesIO()\n"
        "    Image.frombytes('RGB', (w, h), data).save(out, 'PNG', compress_level=%1)\n"
        "    return out.tell()\n"
        "size = once()\n"
        "start = time.perf_counter()\n"
        "for _ in range(runs):\n"
        "    once()\n"
        "print((time.perf_counter() - start) * 1000 / runs, size)\n").arg(ExportManager::PngLevel);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), script, file.fileName(), QString::number(rgb.width()), QString::number(rgb.height()),
                  QString::number(runs)});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        std::fprintf(stderr, "pillow: %s\n", python.readAllStandardError().constData());
        return -1;
    }
    // The script prints the milliseconds and the PNG size separated by a space. value() gives an
    // empty array for a missing field, which converts to 0 and also suppresses the ratio.
    const QList<QByteArray> fields = python.readAllStandardOutput().trimmed().split(' ');
    std::printf("  pillow PNG size: %s bytes\n", fields.value(1).constData());
    return fields.value(0).toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::Folders folders;
    QApplication app(argc, argv);
    Bench::Profile profile(folders.data.path());
    auto& projects = profile.projects;
    PageEditor editor;
    editor.Start();
    Navigation::AssetManager store;
    // The work runs at once on the calling thread with no overlay shown, so it is finished when
    // the callback returns.
    store.loadingOverlay = [](bool, std::function<void()> work) {
        if (work)
            work();
    };
    store.Start();
    projects.CreateNewProject(QStringLiteral("Bench"), Serialization::ProjectData::Format::WAFFLE);
    projects.NewLongProject();
    ExportManager rig;
    rig.Start();

    std::mt19937 random(20261226);
    std::vector<QUuid> pictures;
    for (int i = 0; i < 4; ++i) {
        Serialization::AssetSourceData record;
        record.sourceAdress = QStringLiteral("bench%1.png").arg(i);
        store.AddNewLocalAsset(record, Picture(300 + 40 * i, 240, random));
        pictures.push_back(record.id);
    }
    auto page = TwentyFourPanels(editor, pictures);

    std::printf("Page of 24 panels with pictures, 650 x 800 at MEDIUM (1300 x 1600 px), PNG at zlib level %d\n",
                ExportManager::PngLevel);
    QImage shot;
    // The conditional yields a temporary, so each timed call also includes a copy of the PageData.
    const double capture = MillisecondsPerOp(10, [&] { shot = rig.GetPageTexture(page ? *page : PageData(), ExportManager::Quality::MEDIUM); });
    // MEDIUM doubles both sides of the page. Any other size would make the timings below describe
    // a different number of pixels, so the run stops here.
    if (shot.size() != QSize(1300, 1600)) {
        std::fprintf(stderr, "unexpected capture size %dx%d\n", shot.width(), shot.height());
        return 1;
    }
    QByteArray bytes;
    const double encode = MillisecondsPerOp(10, [&] { ExportManager::EncodePng(shot, bytes); });
    const double pillow = PillowMillisecondsPerOp(shot, 10, folders.data.path());
    std::printf("  rig capture:            %8.2f ms/op\n", capture);
    std::printf("  rig PNG encode:         %8.2f ms/op (%lld bytes)\n", encode, static_cast<long long>(bytes.size()));
    std::printf("  rig capture + encode:   %8.2f ms/op\n", capture + encode);
    std::printf("  Pillow PNG encode:      %8.2f ms/op\n", pillow);
    // Above 1 the rig is the slower of the two: 20 ms against 10 ms prints 2.00.
    if (pillow > 0)
        std::printf("  rig encode / Pillow:    %8.2f\n", encode / pillow);

    // Thumbnails of a 20-page project: rendered on this thread, written by the writers.
    std::vector<std::shared_ptr<PageData>> pages;
    for (int i = 0; i < 20; ++i)
        pages.push_back(TwentyFourPanels(editor, pictures));
    const int rounds = 5;
    double render = 0;
    double total = 0;
    for (int r = 0; r < rounds; ++r) {
        // The callback sets this local by reference, so the round must not end before it has run;
        // the loop below waits for it.
        bool done = false;
        QElapsedTimer timer;
        timer.start();
        rig.ExportPages(pages, ExportManager::Quality::THUMBNAIL, [&] { done = true; });
        // Read as soon as ExportPages returns, while the timer keeps running. The total taken
        // later therefore includes this part.
        render += double(timer.nsecsElapsed()) / 1e6;
        while (!done) {
            // Each turn advances the clock by a nominal 60 Hz step, whatever time really passed,
            // and then offers the processor to other threads such as the writers.
            FrameClock::Main().Tick(1.0 / 60.0);
            QThread::yieldCurrentThread();
        }
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("Thumbnails of a 20-page project (24 panels each, 162 x 200 px)\n");
    std::printf("  render + encode (main thread): %8.2f ms per project, %6.2f ms per page\n", render / rounds,
                render / rounds / 20);
    std::printf("  until the last file is written: %8.2f ms per project\n", total / rounds);
    return 0;
}
