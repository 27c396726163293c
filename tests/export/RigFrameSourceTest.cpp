#include "export/RigFrameSource.h"

#include "export/ExternalTool.h"
#include "export/PostProcessEffect.h"
#include "export/RigFixture.h"
#include "export/VideoExport.h"
#include "layout/editor/PageRenderer.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QGraphicsRectItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace VEXO::Testing {
namespace {

using namespace Utilities::Export;
using Frame = VideoFrameSource::Frame;
using Editor::Disposition::PanelAnimation;

struct Walk {
    int frames = 0;
    int pictures = 0;
    Frame last = Frame::PAGE_END;
};

// Steps one page to its end on the video clock, as the video export does.
Walk WalkPage(RigFrameSource& source, int page, const std::function<void(int, Frame, const QImage&)>& look = {})
{
    Walk w;
    EXPECT_TRUE(source.BeginPage(page));
    for (int guard = 0; guard < 100000; ++guard) {
        QImage picture;
        const Frame f = source.NextFrame(VideoExport::FrameSeconds, picture);
        w.last = f;
        if (f == Frame::PAGE_END || f == Frame::STOPPED)
            break;
        if (f == Frame::NEW_PICTURE) {
            ++w.pictures;
            EXPECT_EQ(picture.size(), QSize(1920, 1080));
        } else {
            EXPECT_GT(w.frames, 0) << "a page starts with a picture";
        }
        if (look)
            look(w.frames, f, picture);
        ++w.frames;
    }
    return w;
}

class RigFrameSourceTest : public RigTest {};

// 300 frames a case at 60 per second; held frames are not drawn again.
TEST_F(RigFrameSourceTest, FramesPerCaseAndHeldFramesDrawnOnce)
{
    const struct {
        std::vector<int> rows;
        int cases;
    } table[] = {{{1}, 1}, {{2}, 2}, {{1, 2}, 3}};
    for (const auto& row : table) {
        RigFrameSource source(*rig, {EditorWorkspace::RowsPage(row.rows)});
        const Walk w = WalkPage(source, 0);
        EXPECT_EQ(w.last, Frame::PAGE_END);
        EXPECT_EQ(w.frames, 300 * row.cases);
        EXPECT_EQ(source.PicturesDrawn(), w.pictures);
        // The fade of the first case (31 pictures), then 60 for each glide (its first frame
        // still shows the case before, held).
        EXPECT_EQ(w.pictures, 31 + 60 * (row.cases - 1));
        EXPECT_DOUBLE_EQ(source.PageProgress(), 1.0);
    }
}

// Fixed times of the timeline on the rig: the pose and each case's opacity, and what the
// picture shows (each case fills the 1920 x 1080 frame, the page colour around it).
TEST_F(RigFrameSourceTest, TimelineAtFixedTimesFramesEachCase)
{
    auto page = EditorWorkspace::RowsPage({2});
    page->pageColor = std::make_shared<Serialization::ColorData>(QColor(30, 90, 160));
    RigFrameSource source(*rig, {page});
    auto& renderer = rig->Renderer();
    std::optional<PanelAnimation> timeline;
    std::map<int, QImage> shots;
    WalkPage(source, 0, [&](int n, Frame f, const QImage& picture) {
        if (n == 0)
            timeline = source.Timeline();
        if (f == Frame::NEW_PICTURE)
            shots[n] = picture;
        if (n == 150 || n == 330 || n == 540) { // 2.5 s (case 1 held), 5.5 s (gliding), 9 s (case 2 held)
            ASSERT_TRUE(timeline);
            const PanelAnimation::Frame at = timeline->At(n / 60.0);
            EXPECT_NEAR(renderer.PageItem()->scale(), at.pose.scale, 1e-9) << n;
            EXPECT_NEAR(renderer.PageItem()->pos().x(), at.pose.position.x(), 1e-6) << n;
        }
    });
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->Count(), 2);
    // Opacity: half-way through the first fade at 0.25 s, both shown once the second has come.
    EXPECT_NEAR(timeline->At(0.25).opacity[0], 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(timeline->At(9.0).opacity[1], 1.f);
    EXPECT_FLOAT_EQ(timeline->At(2.5).opacity[1], 0.f);
    // A tall case fills the frame's height: its tint in the middle, the page colour at the sides.
    const QImage held = shots.rbegin()->second;
    EXPECT_EQ(held.pixelColor(960, 540), QColor(222, 238, 255));
    EXPECT_EQ(held.pixelColor(40, 540), QColor(30, 90, 160));
    EXPECT_EQ(held.pixelColor(1880, 540), QColor(30, 90, 160));
    const QImage first = shots.at(30);
    EXPECT_EQ(first.pixelColor(960, 540), QColor(255, 244, 214));
    KeepScreenshot(first, QStringLiteral("video_frame_case1.png"));
    KeepScreenshot(held, QStringLiteral("video_frame_case2.png"));
}

// A case of the reading order without a view stops the page where it is.
TEST_F(RigFrameSourceTest, CaseWithoutViewStops)
{
    auto page = EditorWorkspace::RowsPage({2});
    page->frames->pop_back();
    RigFrameSource source(*rig, {page});
    const Walk w = WalkPage(source, 0);
    EXPECT_EQ(w.last, Frame::STOPPED);
    EXPECT_EQ(w.frames, 0);
    RigFrameSource none(*rig, {});
    EXPECT_FALSE(none.BeginPage(0));
}

// The real length of a one-panel page drawn by the rig, through an effect, read back by ffprobe.
TEST_F(RigFrameSourceTest, OnePanelPageRealLengthThroughFfprobe)
{
    QTemporaryDir out;
    Utilities::Effect::PostProcessEffect pass;
    pass.SetCurrent(Utilities::Effect::PostProcessEffect::Effect::SEPIA);
    rig->SetEffect([&pass](QImage& frame) { pass.OnRenderImage(frame); });
    RigFrameSource source(*rig, {EditorWorkspace::RowsPage({1})});
    VideoExport video;
    int calls = 0;
    Result result;
    const QString target = out.filePath("one.mp4");
    ASSERT_TRUE(video.Start(source, 1, target, {}, [&](const Result& r) {
        ++calls;
        result = r;
    }));
    // 300 frames drawn and encoded: longer than StepUntil's bound on a busy machine.
    QElapsedTimer wall;
    wall.start();
    while (video.Running() && wall.elapsed() < 180000)
        Step();
    ASSERT_FALSE(video.Running());
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(result) << result.detail.toStdString();

    const ToolRun probe = RunTool("ffprobe", {"-v", "error", "-count_frames", "-show_streams", "-show_format", "-of",
                                              "json", target});
    const QJsonObject root = QJsonDocument::fromJson(probe.out.toUtf8()).object();
    const QJsonArray streams = root.value("streams").toArray();
    ASSERT_EQ(streams.size(), 1); // no audio
    const QJsonObject v = streams.at(0).toObject();
    EXPECT_EQ(v.value("codec_name").toString(), "h264");
    EXPECT_EQ(v.value("width").toInt(), 1920);
    EXPECT_EQ(v.value("height").toInt(), 1080);
    EXPECT_EQ(v.value("r_frame_rate").toString(), "60/1");
    EXPECT_EQ(v.value("pix_fmt").toString(), "yuv420p");
    EXPECT_NEAR(v.value("nb_read_frames").toString().toInt(), 300, 2);
    EXPECT_NEAR(root.value("format").toObject().value("duration").toString().toDouble(), 5.0, 0.05);

    const ToolRun keys = RunTool("ffprobe", {"-v", "error", "-skip_frame", "nokey", "-select_streams", "v:0",
                                             "-show_entries", "frame=pts_time", "-of", "csv=p=0", target});
    const QStringList times = keys.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(times.size(), 2);
    EXPECT_NEAR(times[0].toDouble(), 0.0, 1e-6);
    EXPECT_NEAR(times[1].toDouble(), 3.0, 1e-6);

    // A held frame from the video, sepia applied, for a look.
    const QString png = out.filePath("frame.png");
    RunTool("ffmpeg", {"-v", "error", "-y", "-ss", "2.5", "-i", target, "-vframes", "1", png});
    const QImage frame(png);
    ASSERT_FALSE(frame.isNull());
    const QColor middle = frame.pixelColor(960, 540);
    EXPECT_GT(middle.red(), middle.blue() + 20) << "sepia is warm";
    KeepScreenshot(frame, QStringLiteral("video_sepia_frame.png"));
}

} // namespace
} // namespace VEXO::Testing
