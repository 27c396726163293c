#pragma once

#include "core/Result.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "core/records/PageData.h"
#include "export/ExportManager.h"

#include <QImage>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Utilities::Export {

// Writes a PDF of captured pictures as a frame task: the pictures of one item (a page's slices,
// or a case) are captured in one step, then one PDF page is written per step, so memory holds
// about one page and no step holds the window long.
//
// Every run ends by calling `done` exactly once: success once the file is in place; otherwise
// a failure ("TO_export_failed", also when there was no picture at all: nothing is written and
// nothing is to be shared) or a cancel ("TO_export_cancelled"), after which an older file is
// intact and no temporary file is left.
class PdfExport {
public:
    using Done = std::function<void(const Result&)>;
    using Progress = std::function<void(double)>;
    // The pictures of item `index`, top first; an empty list or a null picture fails the run.
    using Pictures = std::function<std::vector<QImage>(int index)>;

    bool Start(int itemCount, Pictures pictures, const QString& targetPath, const QString& title, Progress progress,
               Done done);
    void Cancel();
    bool Running() const { return running_; }
    int PagesWritten() const { return pages_; }

    // The exported pages: every slice of each page, at most MaxSliceHeight high, the watermark
    // on each page's last slice.
    static Pictures PagesOf(ExportManager& rig, ExportManager::Pages pages, ExportManager::Quality quality);
    // One case fitted into 1920 x 1080, without watermark.
    static Pictures CaseOf(ExportManager& rig, std::shared_ptr<Serialization::PageData> page, QUuid caseId);

private:
    Task Write(int itemCount, Pictures pictures, QString targetPath, QString title, Progress progress, Done done);

    TaskScope scope_;
    bool running_ = false;
    bool cancelRequested_ = false;
    int pages_ = 0;
};

} // namespace VEXO::Utilities::Export
