/*
 * Records a frame source into an MP4 file as a coroutine that shares time with the window. Record
 * starts the recorder, begins each page, feeds it frames in short steps until the source ends the
 * page, and then steps the recorder's finishing until the file is written. Cancel only sets a
 * flag, which Record reads after each frame wait and before each finishing step.
 */
#include "export/VideoExport.h"

#include "core/Log.h"
#include "export/ExportTarget.h"

#include <QElapsedTimer>

#include <algorithm>

namespace VEXO::Utilities::Export {

bool VideoExport::Start(VideoFrameSource& source, int pageCount, const QString& targetPath, Progress progress,
                        Done done)
{
    if (running_)
        return false;
    running_ = true;
    cancelRequested_ = false;
    frames_ = 0;
    // The source is passed on by reference and used across many frames, so it must outlive the
    // run.
    scope_.Start(Record(source, pageCount, targetPath, std::move(progress), std::move(done)));
    return true;
}

void VideoExport::Cancel()
{
    if (running_)
        cancelRequested_ = true;
}

Task VideoExport::Record(VideoFrameSource& source, int pageCount, QString targetPath, Progress progress, Done done)
{
    Mp4Recorder recorder;
    // On failure the recorder is cancelled before `done` is called, and running_ is already false
    // by then.
    const auto finish = [&](const Result& result) {
        if (!result)
            recorder.Cancel();
        running_ = false;
        if (!result)
            Log::Warning(QStringLiteral("Video %1 not exported: %2").arg(targetPath, result.detail));
        if (done)
            done(result);
    };
    const auto report = [&](double value) {
        if (progress)
            progress(value);
    };
    const Result cancelled = Result::Fail(QStringLiteral("TO_export_cancelled"), QStringLiteral("cancelled"));

    if (pageCount <= 0) {
        finish(ExportTarget::Failed(QStringLiteral("no page to record")));
        co_return;
    }
    if (Result r = recorder.Start(targetPath); !r) {
        finish(r);
        co_return;
    }
    report(0);
    for (int page = 0; page < pageCount; ++page) {
        if (!source.BeginPage(page)) {
            finish(ExportTarget::Failed(QStringLiteral("page %1 cannot be animated").arg(page + 1)));
            co_return;
        }
        bool pageEnded = false;
        while (!pageEnded) {
            co_await NextFrame();
            if (cancelRequested_) {
                finish(cancelled);
                co_return;
            }
            // Started after the wait, so it measures only this step's work. With a full queue the
            // step feeds nothing and tries again at the next frame.
            QElapsedTimer budget;
            budget.start();
            // At least one frame a step when the queue has room, more while the step is short.
            while (recorder.CanTakeFrame() && (budget.elapsed() < FrameBudgetMs)) {
                QImage picture;
                const VideoFrameSource::Frame frame = source.NextFrame(FrameSeconds, picture);
                // The end of a page carries no picture, so it is neither fed nor counted.
                if (frame == VideoFrameSource::Frame::PAGE_END) {
                    pageEnded = true;
                    break;
                }
                if (frame == VideoFrameSource::Frame::STOPPED) {
                    finish(ExportTarget::Failed(QStringLiteral("the animation of page %1 stopped early").arg(page + 1)));
                    co_return;
                }
                // A held frame still takes its place in the video: the recorder queues its last
                // picture again, and frames_ grows as for a new one.
                const Result fed = frame == VideoFrameSource::Frame::NEW_PICTURE ? recorder.AddFrame(picture)
                                                                                 : recorder.RepeatFrame();
                if (!fed) {
                    finish(fed);
                    co_return;
                }
                ++frames_;
            }
            // Pages weigh the same whatever their length: halfway through the second of four pages
            // gives (1 + 0.5) / 4 = 0.375.
            report((page + std::clamp(source.PageProgress(), 0.0, 1.0)) / pageCount);
        }
    }
    bool written = false;
    // Encoding may still be going on, so each turn checks for a cancel and waits a frame while
    // work remains. Once `written` is true the file is in place and a cancel is no longer looked
    // at.
    while (!written) {
        if (cancelRequested_) {
            finish(cancelled);
            co_return;
        }
        if (Result r = recorder.FinishStep(written); !r) {
            finish(r);
            co_return;
        }
        if (!written)
            co_await NextFrame();
    }
    report(1);
    finish(Result::Ok());
}

} // namespace VEXO::Utilities::Export
