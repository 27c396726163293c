#pragma once

#include "core/Result.h"
#include "export/ExportTarget.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

namespace VEXO::Utilities::Export {

// Settings of the video export.
struct Mp4Settings {
    // A key frame every 3 seconds: 180 frames at 60 frames per second.
    static constexpr int KeyFrameIntervalSeconds = 3;

    int width = 1920;
    int height = 1080;
    int frameRate = 60;
    int audioSampleRate = 0; // no audio track
    int audioChannels = 0;
    int64_t bitRate = 5909760; // bit/s
    int keyFrameIntervalSeconds = KeyFrameIntervalSeconds;
};

// The MP4 video recorder: H.264 (libx264) in an MP4 file, written through FFmpeg's libraries.
// Frames are time-stamped by a fixed-interval clock: frame n is shown at n / frameRate seconds
// whatever the time it took to produce, so a recording is deterministic and never drops frames.
// The file is written to a temporary file beside the target and renamed over it once finished;
// Cancel, a failure or destroying an unfinished recorder delete the temporary file and leave an
// older target intact.
//
// Threads: the caller (the main thread) converts each picture to the video's form and queues
// it; one encoder thread of the recorder's own encodes and writes, so the window never waits
// for the encoder. At most MaxQueuedFrames wait in the queue: a caller that wants no wait at all
// feeds only while CanTakeFrame(). Held frames queue the same converted picture again.
class Mp4Recorder {
public:
    using Settings = Mp4Settings;
    static constexpr int KeyFrameIntervalSeconds = Mp4Settings::KeyFrameIntervalSeconds;
    static constexpr int KeyFrameIntervalFrames = KeyFrameIntervalSeconds * 60;
    static constexpr int MaxQueuedFrames = 6;

    Mp4Recorder();
    ~Mp4Recorder();
    Mp4Recorder(const Mp4Recorder&) = delete;
    Mp4Recorder& operator=(const Mp4Recorder&) = delete;

    // Prepares the encoder and the temporary file. The target's folder must exist.
    Result Start(const QString& targetPath, const Settings& settings = Settings());

    // Converts `frame` and queues it as the next frame. A picture of another size is scaled to
    // the video size; alpha is ignored (the rig renders opaque frames).
    Result AddFrame(const QImage& frame);
    // Queues the last converted picture again as the next frame (a held frame).
    Result RepeatFrame();
    // True when a frame can be queued without waiting for the encoder.
    bool CanTakeFrame() const;

    // One step of finishing, that never waits: the first call closes the queue; `done` turns
    // true once the encoder has written everything, and the file is then renamed over the
    // target.
    Result FinishStep(bool& done);
    // All of finishing at once (waits for the encoder).
    Result Finish();
    // Stops and deletes the temporary file. Safe to call at any time.
    void Cancel();

    bool Recording() const;
    int64_t FrameCount() const { return frames_; }
    // Video time of the next frame, in seconds.
    double Time() const;
    const Settings& CurrentSettings() const { return settings_; }
    const QString& TargetPath() const { return target_.TargetPath(); }
    const QString& TemporaryPath() const { return target_.TempPath(); }

private:
    struct Codec;
    struct Encoder;
    Result Fail(const QString& detail);
    Result Queue();
    Result Complete();

    Settings settings_;
    std::unique_ptr<Codec> codec_;
    std::unique_ptr<Encoder> encoder_;
    ExportTarget target_;
    int64_t frames_ = 0;
    bool finishing_ = false;
};

} // namespace VEXO::Utilities::Export
