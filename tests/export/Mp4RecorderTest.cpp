/*
 * Drives Mp4Recorder through starting, feeding and finishing, then judges the video from outside:
 * ffprobe reports streams, frame counts and key frames, and ffmpeg decodes single frames back into
 * pictures. Record feeds a fixed pattern of new and held frames, so a test can work out which
 * picture an output frame must show. The videos go into a temporary folder owned by the fixture,
 * and listing that folder shows whether a run left anything beside its target. The checks that
 * read a video back need both programs to be runnable.
 */
#include "export/Mp4Recorder.h"

#include "export/ExternalTool.h"
#include "export/SyntheticFrames.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace VEXO;
using namespace VEXO::Utilities::Export;
using namespace VEXO::Testing;

namespace {

// What ffprobe reports about one file. The stream fields are overwritten by each video stream
// found, so they describe the whole file only when videoStreams is 1.
struct Probe {
    int videoStreams = 0;
    int otherStreams = 0;
    QString codec, pixelFormat, frameRate;
    int width = 0, height = 0, frames = 0;
    double duration = 0;
    // In seconds and ascending, one entry per key frame packet of the first video stream.
    QList<double> keyFrameTimes;
};

// Runs ffprobe twice, first for stream and container facts as JSON, then for the packet list as
// CSV. A failed first run is recorded with EXPECT, so the caller still gets a Probe, holding zeros
// and empty strings where nothing was read.
Probe ProbeVideo(const QString& path)
{
    Probe p;
    // With -count_frames ffprobe decodes the stream to fill nb_read_frames, so the count is of
    // frames that can really be read, not a figure taken from a header.
    const ToolRun streams = RunTool(QStringLiteral("ffprobe"),
                                    {"-v", "error", "-count_frames", "-show_entries",
                                     "stream=codec_type,codec_name,width,height,r_frame_rate,pix_fmt,nb_read_frames:format=duration",
                                     "-of", "json", path});
    EXPECT_EQ(streams.exitCode, 0) << streams.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(streams.out.toUtf8()).object();
    for (const QJsonValue& v : root.value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        if (s.value("codec_type").toString() != "video") {
            ++p.otherStreams;
            continue;
        }
        ++p.videoStreams;
        p.codec = s.value("codec_name").toString();
        p.pixelFormat = s.value("pix_fmt").toString();
        p.frameRate = s.value("r_frame_rate").toString();
        p.width = s.value("width").toInt();
        p.height = s.value("height").toInt();
        // ffprobe writes this count, like the duration below, as a JSON string; calling toInt() on
        // the JSON value itself would give 0.
        p.frames = s.value("nb_read_frames").toString().toInt();
    }
    p.duration = root.value("format").toObject().value("duration").toString().toDouble();
    const ToolRun packets = RunTool(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                                "packet=pts_time,flags", "-of", "csv=p=0", path});
    for (const QString& line : packets.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(',');
        // A line looks like "3.000000,K__". The flags field carries other characters beside the K
        // of a key frame, hence contains() and not a comparison.
        if (fields.size() >= 2 && fields[1].contains('K'))
            p.keyFrameTimes << fields[0].toDouble();
    }
    // Packets are listed in file order; sorting lets callers compare the times by position without
    // relying on that order.
    std::sort(p.keyFrameTimes.begin(), p.keyFrameTimes.end());
    return p;
}

// The select filter passes only the frame whose number, counted from 0, equals index, and -vframes
// 1 stops after it. The comma is escaped because ffmpeg would otherwise take it as the start of
// another filter. If no PNG can be loaded, the returned image is null.
QImage ExtractFrame(const QString& video, int index, const QString& png)
{
    const ToolRun run = RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", video, "-vf",
                                                           QStringLiteral("select=eq(n\\,%1)").arg(index),
                                                           "-vframes", "1", png});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QImage(png);
}

// Records `frames` frames: a new picture for the first half of every second, the held picture
// fed again for the other half.
Result Record(Mp4Recorder& recorder, int frames)
{
    for (int n = 0; n < frames; ++n) {
        // Frame 100 gives 100 % 60 = 40, so it repeats the picture of frame 89, the last new one.
        // Frame 0 is a new picture, so RepeatFrame always has one to hold.
        Result r = n % 60 < 30 ? recorder.AddFrame(SyntheticFrame(n)) : recorder.RepeatFrame();
        if (!r)
            return r;
    }
    return Result::Ok();
}

// Hidden entries are included so that a leftover dot-file is noticed, and system entries because
// Qt lists a symbolic link that points at nothing only with that flag.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

class Mp4RecorderTest : public DataDirTest {
protected:
    // Deleted with its contents along with the fixture, which googletest builds anew for each
    // test, so every test starts with an empty folder.
    QTemporaryDir out;
    QString Target(const QString& name = QStringLiteral("video.mp4")) const { return out.filePath(name); }
};

} // namespace

TEST_F(Mp4RecorderTest, SettingsAreTheExportOnes)
{
    const Mp4Recorder::Settings s;
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    EXPECT_EQ(s.frameRate, 60);
    EXPECT_EQ(s.audioSampleRate, 0);
    EXPECT_EQ(s.audioChannels, 0);
    EXPECT_EQ(s.bitRate, 5909760);
    // The interval is pinned in both units, which must agree: 3 s at 60 frames per second is 180
    // frames.
    EXPECT_EQ(Mp4Recorder::KeyFrameIntervalSeconds, 3);
    EXPECT_EQ(Mp4Recorder::KeyFrameIntervalFrames, 180);
}

// What a reader finds in the file: one H.264 stream, nothing else, at the export's format, with
// every frame fed and a key frame every 3 seconds.
TEST_F(Mp4RecorderTest, ReadersSeeTheFramesAtTheirClockTimes)
{
    struct Case {
        int frames;
        QList<double> keyFrames;
    };
    // 300 frames last 5 s, so the key frame due at 6 s is never reached; 400 frames last about
    // 6.67 s and include it, as frame 360.
    const Case cases[] = {
        {300, {0.0, 3.0}},        // one panel: 1 s of fade and 4 s held
        {400, {0.0, 3.0, 6.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const QString target = Target(QStringLiteral("v%1.mp4").arg(c.frames));
        Mp4Recorder recorder;
        ASSERT_TRUE(recorder.Start(target));
        ASSERT_TRUE(Record(recorder, c.frames));
        EXPECT_EQ(recorder.FrameCount(), c.frames);
        EXPECT_DOUBLE_EQ(recorder.Time(), c.frames / 60.0);
        ASSERT_TRUE(recorder.Finish());
        EXPECT_FALSE(recorder.Recording());

        const Probe p = ProbeVideo(target);
        EXPECT_EQ(p.videoStreams, 1);
        EXPECT_EQ(p.otherStreams, 0);
        EXPECT_EQ(p.codec, "h264");
        EXPECT_EQ(p.width, 1920);
        EXPECT_EQ(p.height, 1080);
        EXPECT_EQ(p.frameRate, "60/1");
        EXPECT_EQ(p.pixelFormat, "yuv420p");
        EXPECT_EQ(p.frames, c.frames);
        // The tolerance of 0.05 s is the time of three frames; the exact count is checked
        // separately above.
        EXPECT_NEAR(p.duration, c.frames / 60.0, 0.05);
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(p.keyFrameTimes.size(), c.keyFrames.size());
        for (int i = 0; i < c.keyFrames.size(); ++i)
            EXPECT_NEAR(p.keyFrameTimes[i], c.keyFrames[i], 0.001);
        EXPECT_EQ(FilesIn(out.path()).filter(".part").size(), 0);
    }
}

// Frames decoded back look like the pictures fed, held ones included; the grabs are kept for a
// person to look at.
TEST_F(Mp4RecorderTest, DecodedFramesMatchThePicturesFed)
{
    const QString target = Target();
    Mp4Recorder recorder;
    ASSERT_TRUE(recorder.Start(target));
    // 150 frames are two and a half seconds, enough to reach frame 120, the first new picture of
    // the third second.
    ASSERT_TRUE(Record(recorder, 150));
    ASSERT_TRUE(recorder.Finish());
    // Frame 45 holds the picture of frame 29; 120 is a new one.
    const struct {
        int index;
        int picture;
    } frames[] = {{0, 0}, {45, 29}, {120, 120}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.index);
        const QImage decoded = ExtractFrame(target, f.index, out.filePath(QStringLiteral("f%1.png").arg(f.index)));
        ASSERT_FALSE(decoded.isNull());
        KeepScreenshot(decoded, QStringLiteral("video-frame-%1.png").arg(f.index));
        EXPECT_LT(MeanDifference(decoded, SyntheticFrame(f.picture)), 4.0);
        // Closeness alone could also hold for a neighbouring picture. Requiring a difference from
        // the next one catches a shift by a frame: frame 45 must match picture 29 and not 30.
        EXPECT_GT(MeanDifference(decoded, SyntheticFrame(f.picture + 1)), 0.3);
    }
}

TEST_F(Mp4RecorderTest, OtherPictureFormsAndSizesAreConverted)
{
    const QString target = Target();
    Mp4Recorder recorder;
    ASSERT_TRUE(recorder.Start(target));
    // Half the video's size each way and three bytes per pixel, so this frame needs both scaling
    // and a format change; the next one brings an alpha channel instead.
    const QImage small = SyntheticFrame(0, 960, 540).convertToFormat(QImage::Format_RGB888);
    ASSERT_TRUE(recorder.AddFrame(small));
    ASSERT_TRUE(recorder.AddFrame(SyntheticFrame(1).convertToFormat(QImage::Format_ARGB32)));
    ASSERT_TRUE(recorder.Finish());
    const Probe p = ProbeVideo(target);
    EXPECT_EQ(p.frames, 2);
    EXPECT_EQ(p.width, 1920);
    const QImage first = ExtractFrame(target, 0, out.filePath("first.png"));
    // The bound is looser than the 4.0 used for unscaled frames, since the two ways of enlarging
    // may differ on top of the coding loss.
    EXPECT_LT(MeanDifference(first, small.scaled(1920, 1080, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 6.0);
}

// Finishing never waits: the file appears at the step that finds the encoder done, and no
// frame can be fed once finishing began.
TEST_F(Mp4RecorderTest, FinishingStepByStepPutsTheFileInPlaceAtTheLastStep)
{
    const QString target = Target();
    Mp4Recorder recorder;
    ASSERT_TRUE(recorder.Start(target));
    ASSERT_TRUE(Record(recorder, 90));
    bool done = false;
    ASSERT_TRUE(recorder.FinishStep(done));
    EXPECT_FALSE(recorder.CanTakeFrame());
    EXPECT_FALSE(recorder.RepeatFrame());
    // The target is looked for before each further step, thus only while done is still false. The
    // loop polls without sleeping, and a failing step ends the test.
    while (!done) {
        EXPECT_FALSE(QFileInfo::exists(target));
        ASSERT_TRUE(recorder.FinishStep(done));
    }
    EXPECT_FALSE(recorder.Recording());
    EXPECT_EQ(ProbeVideo(target).frames, 90);
}

// Every way a recording can end without success leaves the folder as it was: an older video
// intact and no temporary file.
TEST_F(Mp4RecorderTest, CancelFailureAndAbandonLeaveTheOldFileIntact)
{
    const QString target = Target();
    {
        // The block closes the file, so its content is written out before a recorder uses the same
        // name.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old video");
    }
    enum class End { Cancel, Destroy, TemporaryGone, NothingRecorded };
    for (const End end : {End::Cancel, End::Destroy, End::TemporaryGone, End::NothingRecorded}) {
        SCOPED_TRACE(int(end));
        {
            // The recorder has a scope of its own so that its destructor has run before the folder
            // is examined; for End::Destroy that destructor is the very ending under test.
            Mp4Recorder recorder;
            ASSERT_TRUE(recorder.Start(target));
            // Being in the same folder means the same file system, where a finished file can be
            // put in place by a rename.
            EXPECT_TRUE(QFileInfo(recorder.TemporaryPath()).absolutePath() == QFileInfo(target).absolutePath());
            if (end != End::NothingRecorded)
                ASSERT_TRUE(Record(recorder, 40));
            switch (end) {
            case End::Cancel:
                recorder.Cancel();
                break;
            case End::Destroy:
                break;
            case End::TemporaryGone: {
                // The frames were accepted, so it is Finish that has to notice that there is
                // nothing left to put in place.
                ASSERT_TRUE(QFile::remove(recorder.TemporaryPath()));
                const Result r = recorder.Finish();
                EXPECT_FALSE(r);
                EXPECT_EQ(r.key, "TO_export_failed");
                break;
            }
            case End::NothingRecorded:
                EXPECT_FALSE(recorder.Finish());
                break;
            }
            // In the Destroy case nothing has ended the recording yet at this point; it ends at
            // the closing brace.
            if (end != End::Destroy)
                EXPECT_FALSE(recorder.Recording());
        }
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old video");
        EXPECT_EQ(FilesIn(out.path()), QStringList{"video.mp4"});
    }
}

TEST_F(Mp4RecorderTest, UnusableTargetsAreRefusedBeforeAnyFrame)
{
    ASSERT_TRUE(QDir(out.path()).mkpath("folder"));
    // symlink() stores the path as plain text and does not need it to exist.
    ASSERT_EQ(::symlink("/tmp/elsewhere.mp4", QFile::encodeName(Target("link.mp4")).constData()), 0);
    const QString targets[] = {Target("missing/video.mp4"), Target("folder"), Target("link.mp4"), QString()};
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        Mp4Recorder recorder;
        const Result r = recorder.Start(target);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.key, "TO_export_failed");
        EXPECT_FALSE(recorder.Recording());
        // A failed Start must also leave the recorder closed to frames, not merely report an
        // error.
        EXPECT_FALSE(recorder.AddFrame(SyntheticFrame(0)));
    }
    // The directory made above is left out by QDir::Files, so the untouched link is the only entry
    // expected.
    EXPECT_EQ(FilesIn(out.path()), QStringList{"link.mp4"});
}

TEST_F(Mp4RecorderTest, ReadOnlyFolderFailsCleanly)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    const QString folder = out.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Reading and entering the folder stay allowed; what is denied is creating a file in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    Mp4Recorder recorder;
    const Result r = recorder.Start(folder + "/video.mp4");
    // Write permission is given back before the checks, so the temporary folder can be cleared
    // whatever they find.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.key, "TO_export_failed");
    EXPECT_TRUE(FilesIn(folder).isEmpty());
}
