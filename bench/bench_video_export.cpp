// The whole video export of a one-panel page as the application runs it, side by side with the
// ffmpeg command line, in one run:
//  - the rig draws the panel animation (RigFrameSource: 300 frames, the fade's 31 drawn, the
//    rest held) and VideoExport records it with Mp4Recorder, the frame clock stepped by hand as
//    fast as the task lets it (the encoder thread works meanwhile);
//  - ffmpeg with libx264 veryfast encodes the same 300 frames, piped raw, at the same bit rate
//    and key-frame interval.
// Also the image-effect pass per 1920 x 1080 frame, and the longest clock step of the export
// (the window's longest wait). Best and median of a few runs, in milliseconds.
#include "assets/AssetManager.h"
#include "core/ActionStack.h"
#include "core/FrameClock.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/UserData.h"
#include "export/ExportManager.h"
#include "export/PostProcessEffect.h"
#include "export/RigFrameSource.h"
#include "export/VideoExport.h"
#include "layout/editor/PageEditor.h"
#include "layout/graph/PageGraph.h"

#include "ExportBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace VEXO;
using Editor::Disposition::PageEditor;
using Utilities::Effect::PostProcessEffect;
using Utilities::Export::ExportManager;
using Utilities::Export::RigFrameSource;
using Utilities::Export::VideoExport;
using Utilities::Export::VideoFrameSource;

using VEXO::Bench::Folders;
using VEXO::Bench::Measure;
using VEXO::Bench::Profile;
using VEXO::Bench::RecordWithCommandLine;
using VEXO::Bench::Timing;

namespace {

constexpr int Runs = 3;

double longestStepMs = 0;
int longestStepAt = 0;
int steps = 0;

bool ExportThroughTheRig(ExportManager& rig, const ExportManager::Pages& pages, const QString& target)
{
    RigFrameSource source(rig, pages);
    VideoExport video;
    bool ok = false;
    if (!video.Start(source, 1, target, {}, [&](const Result& r) { ok = bool(r); }))
        return false;
    QElapsedTimer step;
    int n = 0;
    while (video.Running()) {
        step.start();
        FrameClock::Main().Tick(1.0 / 60.0);
        const double ms = step.nsecsElapsed() / 1e6;
        if (ms > longestStepMs) {
            longestStepMs = ms;
            longestStepAt = n;
        }
        ++n;
        QThread::yieldCurrentThread();
    }
    steps = n;
    return ok;
}

std::vector<QImage> FramesOf(ExportManager& rig, const ExportManager::Pages& pages)
{
    RigFrameSource source(rig, pages);
    std::vector<QImage> frames;
    source.BeginPage(0);
    QImage last;
    for (;;) {
        QImage picture;
        const auto f = source.NextFrame(VideoExport::FrameSeconds, picture);
        if (f == VideoFrameSource::Frame::PAGE_END || f == VideoFrameSource::Frame::STOPPED)
            break;
        if (f == VideoFrameSource::Frame::NEW_PICTURE)
            last = picture.convertToFormat(QImage::Format_RGB32);
        frames.push_back(last);
    }
    return frames;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Folders folders;
    QTemporaryDir out;
    QApplication app(argc, argv);
    Profile profile(folders.data.path());
    PageEditor editor; // the case views' pool lives with the editor
    editor.Start();
    ExportManager rig;
    rig.Start();

    // A one-panel page of 650 x 800 with margins of 20 and a gutter of 10.
    auto page = std::make_shared<Serialization::PageData>();
    page->id = QUuid::createUuid();
    page->width = 650;
    page->height = 800;
    page->gutterWidth = 10;
    page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 20;
    page->pageColor = std::make_shared<Serialization::ColorData>(QColor(250, 246, 235));
    page->graph = std::make_shared<Editor::Graph::PageGraph>();
    page->graph->Init(page->graph->CreateFullSizeCase(QVector2D(650, 800)));
    page->frames.emplace();
    auto frame = std::make_shared<Serialization::FrameData>();
    frame->nodeId = page->graph->GetOrderedCase().front();
    frame->backgroundColor = std::make_shared<Serialization::ColorData>(QColor(255, 244, 214));
    frame->borderColor = std::make_shared<Serialization::ColorData>(QColor(28, 28, 30));
    frame->borderWidth = 4;
    page->frames->push_back(frame);
    const ExportManager::Pages pages{page};

    std::printf("Video of a one-panel page: 300 frames of 1920 x 1080 drawn by the rig\n");
    const Timing ours = Measure(Runs, [&] { return ExportThroughTheRig(rig, pages, out.filePath("ours.mp4")); });
    const std::vector<QImage> frames = FramesOf(rig, pages);
    const auto frameAt = [&](int n) -> const QImage& { return frames[std::size_t(n)]; };
    const Timing cli =
        Measure(Runs, [&] { return RecordWithCommandLine(int(frames.size()), frameAt, out.filePath("cli.mp4")); });
    std::printf("%-48s best %8.1f ms  median %8.1f ms\n", "whole export (rig + VideoExport + Mp4Recorder)", ours.best,
                ours.median);
    std::printf("%-48s best %8.1f ms  median %8.1f ms\n", "ffmpeg command line, libx264 veryfast", cli.best, cli.median);
    std::printf("ratio whole export / command line (median): %.2f (aim: at most 1.2)\n", ours.median / cli.median);
    std::printf("longest clock step of the export %.1f ms, step %d of %d (limit 100 ms)\n\n", longestStepMs,
                longestStepAt, steps);

    PostProcessEffect pass;
    QImage source = frames.size() > 100 ? frames[100] : QImage(1920, 1080, QImage::Format_RGB32);
    std::printf("Image-effect pass on one 1920 x 1080 frame\n");
    for (auto effect : {PostProcessEffect::Effect::SEPIA, PostProcessEffect::Effect::GRAYSCALE,
                        PostProcessEffect::Effect::NEGATIVE, PostProcessEffect::Effect::CARTOONIZE,
                        PostProcessEffect::Effect::COLORIZED}) {
        pass.SetCurrent(effect);
        const Timing t = Measure(Runs, [&] {
            for (int i = 0; i < 10; ++i) {
                QImage copy = source;
                pass.OnRenderImage(copy);
            }
            return true;
        });
        std::printf("  effect %d: median %6.2f ms a frame\n", int(effect), t.median / 10);
    }
    return 0;
}
