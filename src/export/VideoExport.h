#pragma once

#include "core/Result.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "export/Mp4Recorder.h"
#include "export/VideoFrameSource.h"

#include <QString>

#include <functional>

namespace VEXO::Utilities::Export {

// Records the animation of every exported page, in reading order, into ONE MP4 file: a frame
// task on the main clock that feeds the recorder from a frame source. Each clock step feeds
// frames for at most FrameBudgetMs of the window's time (and never while the encoder's queue
// is full), so the window keeps drawing; the video clock stays 1/60 s a frame whatever the
// steps took.
//
// Every run ends by calling `done` exactly once: with success once the file is in place, or
// with a failure ("TO_export_failed"), a cancel ("TO_export_cancelled") or an animation that
// stopped early, after which no temporary file is left and an older target is intact.
class VideoExport {
public:
    using Done = std::function<void(const Result&)>;
    using Progress = std::function<void(double)>;

    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr int FrameBudgetMs = 12;

    VideoExport() = default;
    // Destroying a running export abandons it: the temporary file goes, `done` is not called.
    ~VideoExport() = default;

    // Starts recording pages 0 .. pageCount-1 of `source` into `targetPath`; `source` must
    // outlive the run. False when a run is already going (nothing else happens then).
    bool Start(VideoFrameSource& source, int pageCount, const QString& targetPath, Progress progress, Done done);
    // Asks the run to stop; it ends at its next step, deleting what it wrote.
    void Cancel();
    bool Running() const { return running_; }
    // Frames fed so far in the current run.
    int64_t FramesRecorded() const { return frames_; }

private:
    Task Record(VideoFrameSource& source, int pageCount, QString targetPath, Progress progress, Done done);

    TaskScope scope_;
    bool running_ = false;
    bool cancelRequested_ = false;
    int64_t frames_ = 0;
};

} // namespace VEXO::Utilities::Export
