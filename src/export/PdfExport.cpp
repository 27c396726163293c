/*
 * Runs a PDF export as a coroutine spread over frames. Start launches Write, which asks a picture
 * callback for one item after another, hands the pictures to a PdfWriter and reports progress.
 * Cancel only raises a flag that Write reads after each frame wait, so a cancel takes effect at
 * the next wait. PagesOf and CaseOf build such callbacks on top of the export rig.
 */
#include "export/PdfExport.h"

#include "core/Log.h"
#include "export/ExportTarget.h"
#include "export/PdfWriter.h"

namespace VEXO::Utilities::Export {

bool PdfExport::Start(int itemCount, Pictures pictures, const QString& targetPath, const QString& title,
                      Progress progress, Done done)
{
    if (running_)
        return false;
    running_ = true;
    cancelRequested_ = false;
    pages_ = 0;
    scope_.Start(Write(itemCount, std::move(pictures), targetPath, title, std::move(progress), std::move(done)));
    return true;
}

void PdfExport::Cancel()
{
    if (running_)
        cancelRequested_ = true;
}

// Parameters are taken by value because the coroutine outlives the call to Start, whose references
// may be gone by the second step.
Task PdfExport::Write(int itemCount, Pictures pictures, QString targetPath, QString title, Progress progress, Done done)
{
    PdfWriter writer;
    // Each way out of Write passes through here once. The partial file is discarded and running_
    // cleared before `done` is called, so inside the callback Running() is already false.
    const auto finish = [&](const Result& result) {
        if (!result) {
            writer.Cancel();
            Log::Warning(QStringLiteral("PDF %1 not exported: %2").arg(targetPath, result.detail));
        }
        running_ = false;
        if (done)
            done(result);
    };
    const auto report = [&](double value) {
        if (progress)
            progress(value);
    };

    if (itemCount <= 0 || !pictures) {
        finish(ExportTarget::Failed(QStringLiteral("no picture to write")));
        co_return;
    }
    if (Result r = writer.Open(targetPath, title); !r) {
        finish(r);
        co_return;
    }
    report(0);
    for (int item = 0; item < itemCount; ++item) {
        co_await NextFrame();
        if (cancelRequested_) {
            finish(Result::Fail(QStringLiteral("TO_export_cancelled"), QStringLiteral("cancelled")));
            co_return;
        }
        std::vector<QImage> slices = pictures(item);
        if (slices.empty()) {
            finish(ExportTarget::Failed(QStringLiteral("item %1 gave no picture").arg(item + 1)));
            co_return;
        }
        for (std::size_t s = 0; s < slices.size(); ++s) {
            // The first slice is written in the step that captured it, so an item of three slices
            // takes three waits, not four.
            if (s > 0) {
                co_await NextFrame();
                if (cancelRequested_) {
                    finish(Result::Fail(QStringLiteral("TO_export_cancelled"), QStringLiteral("cancelled")));
                    co_return;
                }
            }
            if (Result r = writer.AddPage(slices[s]); !r) {
                finish(r);
                co_return;
            }
            slices[s] = QImage(); // written: its pixels are no longer needed
            ++pages_;
        }
        // Progress counts whole items, not slices: after the first of four items it is 0.25.
        report(double(item + 1) / itemCount);
    }
    // The last point where a cancel counts: Finish runs without a wait and puts the file in place.
    co_await NextFrame();
    if (cancelRequested_) {
        finish(Result::Fail(QStringLiteral("TO_export_cancelled"), QStringLiteral("cancelled")));
        co_return;
    }
    finish(writer.Finish());
}

PdfExport::Pictures PdfExport::PagesOf(ExportManager& rig, ExportManager::Pages pages, ExportManager::Quality quality)
{
    // The rig is captured by reference and must outlive the callback; the page list is owned by
    // it. An empty result makes Write fail the run.
    return [&rig, pages = std::move(pages), quality](int index) -> std::vector<QImage> {
        if (index < 0 || index >= int(pages.size()) || !pages[index])
            return {};
        return rig.GetPageTextures(*pages[index], quality, ExportManager::MaxSliceHeight, false);
    };
}

PdfExport::Pictures PdfExport::CaseOf(ExportManager& rig, std::shared_ptr<Serialization::PageData> page, QUuid caseId)
{
    // The shared pointer keeps the page alive for the run. Only index 0 yields a picture, so this
    // goes with an item count of 1.
    return [&rig, page = std::move(page), caseId](int index) -> std::vector<QImage> {
        if (index != 0 || !page)
            return {};
        QImage picture = rig.ExportCaseByID(*page, caseId);
        if (picture.isNull())
            return {};
        return {picture};
    };
}

} // namespace VEXO::Utilities::Export
