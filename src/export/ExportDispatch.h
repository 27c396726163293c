#pragma once

#include "core/Result.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "core/records/AssetSourceData.h"
#include "export/ExportManager.h"
#include "export/ExportPlan.h"
#include "export/PdfExport.h"
#include "export/VideoExport.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace VEXO::Utilities::Export {

// Carries out the export the dialog asked for: reports it to the analytics log, plans it
// (ExportPlan) and runs the route on the rig, the PDF task or the video task, behind the
// loading overlay where the route is long.
//
// Every route ends: `done` runs exactly once, the overlay is hidden if it was shown, and the
// user is told of a failure or a cancel ("TO_export_failed", "TO_export_cancelled"). A file is
// shared or reported written only when it was.
class ExportDispatch {
public:
    struct Hooks {
        // Shows the loading overlay with a message key, or hides it.
        std::function<void(bool shown, const QString& key)> overlay;
        std::function<void(double progress)> progress;
        std::function<void(const QString& key, bool alert)> toast;
        // The share sheet, on a file that exists.
        std::function<void(const QString& path)> share;
        // The save dialog of a video: `chosen` gets the path, or the empty text when cancelled.
        std::function<void(const QString& suggestedName, std::function<void(const QString& path)> chosen)> askVideoPath;
        // The project's picture store.
        std::function<bool(const QString& name)> libraryNameTaken;
        std::function<Result(const Serialization::AssetSourceData& record, const QImage& picture)> addToLibrary;
        // The panel animation of the pages to film.
        std::function<std::unique_ptr<VideoFrameSource>(const ExportManager::Pages& pages)> videoSource;
    };

    explicit ExportDispatch(ExportManager& rig) : rig_(rig) {}
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // False (and nothing happens) while another export runs.
    bool Run(const ExportRequest& request, std::function<void(const Result&)> done);
    // Stops a running PDF or video; it ends through `done` like any other route.
    void Cancel();
    bool Running() const { return running_; }
    const ExportPlan& LastPlan() const { return plan_; }

private:
    void End(const Result& result);
    void RunCasePicture(const ExportRequest& request);
    void RunPdf(const ExportRequest& request);
    void RunVideo(const ExportRequest& request);
    // Several pages as pictures, one page a frame so the window keeps drawing.
    Task PagesPictures(ExportManager::Pages pages);

    ExportManager& rig_;
    Hooks hooks_;
    ExportPlan plan_;
    PdfExport pdf_;
    VideoExport video_;
    std::unique_ptr<VideoFrameSource> source_;
    std::function<void(const Result&)> done_;
    bool running_ = false;
    bool overlayShown_ = false;
    bool cancelPictures_ = false;
    TaskScope pictures_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace VEXO::Utilities::Export
