/*
 * Drives VideoExport with a scripted frame source and judges the outcome by what lands on disk,
 * read back with ffprobe and ffmpeg. The source paints each page in one colour, so the colour of a
 * decoded frame tells which page it came from. Start begins a run, Step carries it forward, and
 * the callbacks collect progress and the result in the fixture's `ending`, which the tests read
 * once the run is over. Runs that do not finish are judged by the folder: an older target keeps
 * its bytes and no other file remains.
 */
#include "export/VideoExport.h"

#include "export/ExternalTool.h"
#include "export/SyntheticFrames.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Utilities::Export;
using namespace VEXO::Testing;
using Frame = VideoFrameSource::Frame;

namespace {

// Pages of one colour each: `fade` new pictures, then `hold` held frames; `stopAt` frames into
// page `stopPage` the animation stops early.
class ColourPages : public VideoFrameSource {
public:
    QList<QColor> colours;
    int fade = 10;
    int hold = 50;
    int stopPage = -1;
    // Counts the frames already given from that page: 20 stops it after frames 0 to 19, and 0
    // before its first.
    int stopAt = 0;
    int badPage = -1;
    double time = 0;

    // The index is stored even when the page is refused, and NextFrame looks up `colours` without
    // a check, so a page past the end must not be stepped.
    bool BeginPage(int index) override
    {
        page_ = index;
        frame_ = 0;
        return index != badPage && index < colours.size();
    }
    Frame NextFrame(double seconds, QImage& picture) override
    {
        // Added before any return, so the call that answers PAGE_END or STOPPED counts too: 300
        // frames take 301 calls.
        time += seconds;
        if (page_ == stopPage && frame_ == stopAt)
            return Frame::STOPPED;
        if (frame_ >= fade + hold)
            return Frame::PAGE_END;
        // Only a delivered frame advances the count, so asking again after PAGE_END or STOPPED
        // gives the same answer.
        const int n = frame_++;
        if (n >= fade)
            return Frame::HELD;
        picture = QImage(1920, 1080, QImage::Format_RGB32);
        // Ramps up to the full colour on the last new picture: with a fade of 10, a red of 220
        // starts at 22 and reaches 220 at n = 9, and the held frames keep it.
        picture.fill(QColor::fromRgbF(colours[page_].redF() * (n + 1) / fade, colours[page_].greenF() * (n + 1) / fade,
                                      colours[page_].blueF() * (n + 1) / fade));
        return Frame::NEW_PICTURE;
    }
    double PageProgress() const override { return double(frame_) / (fade + hold); }

private:
    int page_ = 0;
    int frame_ = 0;
};

// Calls are counted, not flagged, so a callback that runs twice shows.
struct Ending {
    int calls = 0;
    Result result;
    QList<double> progress;
};

// ffprobe writes both numbers as JSON strings, hence toString() before the conversion. If it gives
// no usable output, the count is 0.
int ProbedFrames(const QString& path, double* duration = nullptr)
{
    const ToolRun run = RunTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                                            "stream=nb_read_frames:format=duration", "-of", "json", path});
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    if (duration)
        *duration = root.value("format").toObject().value("duration").toString().toDouble();
    return root.value("streams").toArray().at(0).toObject().value("nb_read_frames").toString().toInt();
}

QColor FrameColour(const QString& video, int index, const QString& png)
{
    // The comma is escaped because a bare one would separate two filters.
    RunTool("ffmpeg", {"-v", "error", "-y", "-i", video, "-vf", QStringLiteral("select=eq(n\\,%1)").arg(index),
                       "-vframes", "1", png});
    const QImage frame(png);
    return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
}

// Allows up to 7 per channel, since lossy encoding and the colour conversion shift values
// slightly.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
}

class VideoExportTest : public DataDirTest {
protected:
    // Declared before `exporter`, so destroyed after it: the folder still exists while the
    // exporter cleans up.
    QTemporaryDir out;
    VideoExport exporter;
    Ending ending;

    // The source lives in the test body but the exporter in the fixture, so a test must see the
    // run end before its source goes out of scope.
    bool Start(ColourPages& source, const QString& target)
    {
        return exporter.Start(
            source, int(source.colours.size()), target, [this](double p) { ending.progress << p; },
            [this](const Result& r) {
                ++ending.calls;
                ending.result = r;
            });
    }
    // Steps the clock until the run has ended (the encoder thread works meanwhile).
    void RunToEnd()
    {
        while (exporter.Running())
            Step();
        // The extra steps give a second, wrong callback time to arrive before the tests check that
        // `calls` is 1.
        Step(3);
    }
    // Hidden files are listed too, so a leftover under a dot name is also noticed.
    QStringList Files() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }
    void WriteOld(const QString& path)
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old video");
    }
    // A missing file reads as empty, which never equals the old content.
    QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// The real length of a one-panel page: half a second of fade then the panel held, 300 frames
// at 60 per second, 5 seconds.
TEST_F(VideoExportTest, OnePanelPageAtRealLength)
{
    ColourPages source;
    source.colours = {QColor(200, 40, 40)};
    source.fade = 30;
    source.hold = 270;
    const QString target = out.filePath("page.mp4");
    ASSERT_TRUE(Start(source, target));
    RunToEnd();
    ASSERT_EQ(ending.calls, 1);
    EXPECT_TRUE(ending.result) << ending.result.detail.toStdString();
    EXPECT_EQ(exporter.FramesRecorded(), 300);
    double duration = 0;
    EXPECT_EQ(ProbedFrames(target, &duration), 300);
    EXPECT_NEAR(duration, 5.0, 0.05);
    EXPECT_NEAR(source.time, 300 / 60.0 + 1 / 60.0, 1e-9); // the last call only found the end
    ASSERT_FALSE(ending.progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(ending.progress.begin(), ending.progress.end()));
    EXPECT_DOUBLE_EQ(ending.progress.back(), 1.0);
    EXPECT_EQ(Files(), QStringList{"page.mp4"});
}

// Several pages make one file holding every page in reading order, replacing an older file.
TEST_F(VideoExportTest, SeveralPagesMakeOneFileInReadingOrder)
{
    ColourPages source;
    source.colours = {QColor(220, 30, 30), QColor(30, 200, 30), QColor(30, 30, 220)};
    const QString target = out.filePath("pages.mp4");
    WriteOld(target);
    ASSERT_TRUE(Start(source, target));
    RunToEnd();
    ASSERT_EQ(ending.calls, 1);
    ASSERT_TRUE(ending.result) << ending.result.detail.toStdString();
    EXPECT_EQ(ProbedFrames(target), 3 * 60);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // Each page has 10 + 50 frames, so page 1 covers frames 60 to 119, and 119 is its last
        // held frame in full colour.
        const QColor seen = FrameColour(target, page * 60 + 59, out.filePath(QStringLiteral("p%1.png").arg(page)));
        EXPECT_TRUE(Near(seen, source.colours[page])) << seen.name().toStdString();
    }
    KeepScreenshot(QImage(out.filePath("p1.png")), "video-second-page.png");
    // FrameColour put its pictures in this same folder, so they are allowed beside the video.
    for (const QString& f : Files())
        EXPECT_TRUE(f == "pages.mp4" || f.endsWith(".png")) << f.toStdString();
}

// Every way a run ends without a file: the old file stays, nothing else is left, the callback
// runs once with the reason, and a new run can start after it.
TEST_F(VideoExportTest, EveryUnfinishedRouteEndsOnceAndLeavesNothing)
{
    enum class How { CancelHalfway, CancelWhileFinishing, StopsEarly, PageNotAnimated };
    const struct {
        How how;
        const char* key;
    } cases[] = {
        {How::CancelHalfway, "TO_export_cancelled"},
        {How::CancelWhileFinishing, "TO_export_cancelled"},
        {How::StopsEarly, "TO_export_failed"},
        {How::PageNotAnimated, "TO_export_failed"},
    };
    const QString target = out.filePath("video.mp4");
    // Written once for all the cases: each must leave it intact for the next.
    WriteOld(target);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.how));
        ending = {};
        ColourPages source;
        source.colours = {QColor(220, 30, 30), QColor(30, 30, 220)};
        if (c.how == How::StopsEarly) {
            // Stops in the second page's held part, after 60 + 20 = 80 frames.
            source.stopPage = 1;
            source.stopAt = 20;
        }
        if (c.how == How::PageNotAnimated)
            source.badPage = 1;
        ASSERT_TRUE(Start(source, target));
        // The refused call must not report an ending either, or `calls` would exceed 1 below.
        EXPECT_FALSE(Start(source, target)); // one run at a time
        if (c.how == How::CancelHalfway) {
            while (exporter.FramesRecorded() < 60)
                Step();
            exporter.Cancel();
        }
        if (c.how == How::CancelWhileFinishing) {
            // Two pages of 60 frames: all 120 are recorded, so the cancel comes when only the
            // finishing is left.
            while (exporter.FramesRecorded() < 120)
                Step();
            exporter.Cancel();
        }
        RunToEnd();
        EXPECT_EQ(ending.calls, 1);
        EXPECT_FALSE(ending.result);
        EXPECT_EQ(ending.result.key.toStdString(), c.key);
        EXPECT_EQ(Read(target), "old video");
        EXPECT_EQ(Files(), QStringList{"video.mp4"});
    }
}

TEST_F(VideoExportTest, UnwritableTargetEndsAtOnce)
{
    ColourPages source;
    source.colours = {Qt::red};
    // Start still answers true here: the failure comes through the callback before Start returns,
    // with no Step needed.
    ASSERT_TRUE(Start(source, out.filePath("missing/video.mp4")));
    // The failure is known before the first frame.
    EXPECT_FALSE(exporter.Running());
    EXPECT_EQ(ending.calls, 1);
    EXPECT_EQ(ending.result.key, "TO_export_failed");
    EXPECT_EQ(exporter.FramesRecorded(), 0);
}

// Abandoning a running export (its screen goes) deletes what it wrote and calls nobody.
TEST_F(VideoExportTest, DestroyedWhileRunningLeavesNothing)
{
    ColourPages source;
    source.colours = {Qt::red};
    {
        VideoExport local;
        ASSERT_TRUE(local.Start(source, 1, out.filePath("gone.mp4"), {}, [&](const Result&) { ++ending.calls; }));
        // Five steps are far short of the page's 60 frames, so the exporter is destroyed in
        // mid-run.
        Step(5);
        EXPECT_TRUE(local.Running());
    }
    // A call still queued by the destroyed exporter would run in these steps and be counted.
    Step(2);
    EXPECT_EQ(ending.calls, 0);
    EXPECT_TRUE(Files().isEmpty());
}
