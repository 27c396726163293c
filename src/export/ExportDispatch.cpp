/*
 * Runs one export at a time from request to final report. Run stores the plan and the callback,
 * then starts the route: some routes finish inside the call, while the PDF, video and multi-page
 * ones finish later through callbacks or a coroutine. All of them leave through End, which frees
 * the dispatcher, hides the overlay, reports a failure and calls `done`. The PDF and video
 * callbacks hold a weak pointer to alive_, so one that arrives after the dispatcher is gone does
 * nothing.
 */
#include "export/ExportDispatch.h"

#include "core/Log.h"
#include "export/ExportTarget.h"

#include <QFileInfo>

namespace VEXO::Utilities::Export {

using Quality = ExportManager::Quality;

bool ExportDispatch::Run(const ExportRequest& request, std::function<void(const Result&)> done)
{
    if (running_)
        return false;
    // Set before any hook is called, so a hook that calls Run again gets false and cannot replace
    // the plan End still needs.
    running_ = true;
    done_ = std::move(done);
    plan_ = ExportPlan::Make(request, hooks_.libraryNameTaken);
    Platform::Analytics::Send(plan_.analytics);
    if (plan_.showsOverlay && hooks_.overlay) {
        hooks_.overlay(true, plan_.overlayKey);
        overlayShown_ = true;
    }

    // The routes for nothing, a case picture and a single page picture call End right here, so
    // `done` can run before Run returns true.
    switch (plan_.route) {
    case ExportPlan::Route::NOTHING:
        End(ExportTarget::Failed(QStringLiteral("nothing to export")));
        break;
    case ExportPlan::Route::CASE_PICTURE:
        RunCasePicture(request);
        break;
    case ExportPlan::Route::CASE_PDF:
    case ExportPlan::Route::PAGES_PDF:
        RunPdf(request);
        break;
    case ExportPlan::Route::PAGE_PICTURE:
        // The rig tells the user how the gallery save went.
        End(rig_.ExportPage(*request.pages.front(), Quality::MEDIUM, plan_.fileName, true, request.share));
        break;
    case ExportPlan::Route::PAGES_PICTURES:
        // A cancel of an earlier export may have left this set; End does not clear it.
        cancelPictures_ = false;
        pictures_.Start(PagesPictures(request.pages));
        break;
    case ExportPlan::Route::PAGE_VIDEO:
    case ExportPlan::Route::PAGES_VIDEO:
        RunVideo(request);
        break;
    }
    return true;
}

void ExportDispatch::Cancel()
{
    pdf_.Cancel();
    video_.Cancel();
    // Pictures are stopped by a flag read before the next page, so a page already being written is
    // finished.
    if (running_ && plan_.route == ExportPlan::Route::PAGES_PICTURES)
        cancelPictures_ = true;
}

// The pages are taken by value because the coroutine outlives the request passed to Run.
Task ExportDispatch::PagesPictures(ExportManager::Pages pages)
{
    // Each page is rendered and encoded whole in its own frame; the rig tells the user after
    // each one how the gallery took it.
    Result outcome = Result::Ok();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Waiting before the check means a cancel made between two frames is seen before the next
        // page is rendered.
        co_await NextFrame();
        if (cancelPictures_) {
            End(Result::Fail(QStringLiteral("TO_export_cancelled"), QStringLiteral("cancelled")));
            co_return;
        }
        // The first failure is kept and the remaining pages are still exported: if pages 2 and 4
        // fail, page 2's result is reported.
        if (Result r = rig_.ExportPage(*pages[i], Quality::MEDIUM); !r && outcome)
            outcome = r;
        if (hooks_.progress)
            hooks_.progress(double(i + 1) / double(pages.size()));
    }
    End(outcome);
}

void ExportDispatch::End(const Result& result)
{
    // Makes a second call for the same export harmless, so `done` is not called twice.
    if (!running_)
        return;
    running_ = false;
    source_.reset();
    if (overlayShown_ && hooks_.overlay)
        hooks_.overlay(false, {});
    overlayShown_ = false;
    if (!result) {
        Log::Warning(QStringLiteral("Export not done: %1").arg(result.detail));
        // The PNG routes of the rig have told the user already.
        const bool told = (plan_.route == ExportPlan::Route::PAGE_PICTURE || plan_.route == ExportPlan::Route::PAGES_PICTURES) &&
                          result.key != QStringLiteral("TO_export_cancelled");
        // A cancelled run of page pictures is told here, since its key makes `told` false. A
        // failure without a key gets the general message.
        if (!told && hooks_.toast)
            hooks_.toast(result.key.isEmpty() ? QStringLiteral("TO_export_failed") : result.key, true);
    }
    // The callback is moved out first because it may start another export, which stores its own in
    // done_. Clearing done_ after the call would lose that one.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(result);
}

void ExportDispatch::RunCasePicture(const ExportRequest& request)
{
    const QImage picture = rig_.ExportCaseByID(*request.pages.front(), request.caseId);
    if (picture.isNull()) {
        End(ExportTarget::Failed(QStringLiteral("no case %1 on the page").arg(request.caseId.toString())));
        return;
    }
    // The library comes before the PNG: if the picture cannot be added, the route ends and no file
    // is saved.
    if (plan_.importIntoLibrary && hooks_.addToLibrary) {
        Serialization::AssetSourceData record;
        record.title = plan_.libraryName;
        record.author = plan_.libraryAuthor;
        record.sourceAdress = plan_.libraryName;
        if (Result r = hooks_.addToLibrary(record, picture); !r) {
            End(r);
            return;
        }
    }
    End(rig_.SaveTextureToPNG(picture, plan_.fileName));
}

void ExportDispatch::RunPdf(const ExportRequest& request)
{
    const bool isCase = plan_.route == ExportPlan::Route::CASE_PDF;
    PdfExport::Pictures pictures = isCase ? PdfExport::CaseOf(rig_, request.pages.front(), request.caseId)
                                          : PdfExport::PagesOf(rig_, request.pages, Quality::MEDIUM);
    const QString path = plan_.pdfPath;
    pdf_.Start(
        isCase ? 1 : int(request.pages.size()), std::move(pictures), path, plan_.pdfTitle, hooks_.progress,
        [this, path, alive = std::weak_ptr<int>(alive_)](const Result& r) {
            // Tested before any member is touched, because the capture of `this` does not keep the
            // dispatcher alive.
            if (alive.expired())
                return;
            // Shared only after success, and before End, so `done` runs once the sharing hook has
            // returned.
            if (r && hooks_.share)
                hooks_.share(path);
            End(r);
        });
}

void ExportDispatch::RunVideo(const ExportRequest& request)
{
    // Both hooks are checked before the dialog opens, so the user is not asked for a path that
    // could not be used.
    if (!hooks_.askVideoPath || !hooks_.videoSource) {
        End(ExportTarget::Failed(QStringLiteral("no save dialog or animation for the video")));
        return;
    }
    // Copied because the dialog may answer after the request is gone.
    const ExportManager::Pages pages = request.pages;
    const bool share = request.share;
    hooks_.askVideoPath(plan_.fileName, [this, pages, share, alive = std::weak_ptr<int>(alive_)](const QString& path) {
        // An answer that arrives after the export has ended is ignored.
        if (alive.expired() || !running_)
            return;
        if (path.isEmpty()) {
            // Nothing chosen: nothing written, nothing to tell beyond the dialog closing.
            End(Result::Fail(QStringLiteral("TO_export_cancelled"), QStringLiteral("no file chosen")));
            return;
        }
        source_ = hooks_.videoSource(pages);
        if (!source_) {
            End(ExportTarget::Failed(QStringLiteral("no animation to film")));
            return;
        }
        // The task is given the source by reference, so source_ keeps it alive until End releases
        // it.
        video_.Start(*source_, int(pages.size()), path, hooks_.progress,
                     [this, path, share, alive](const Result& r) {
                         if (alive.expired())
                             return;
                         // On success the user is told first, then the file is shared if asked
                         // for, and End comes last.
                         if (r && hooks_.toast)
                             hooks_.toast(QStringLiteral("TO_video_export"), false);
                         if (r && share && hooks_.share)
                             hooks_.share(path);
                         End(r);
                     });
    });
}

} // namespace VEXO::Utilities::Export
