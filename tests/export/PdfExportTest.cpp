/*
 * Runs PdfExport from Start to its completion callback and reads the documents back with pdfinfo
 * and pdftoppm. Start is given a function that supplies the pictures of one item by index; the
 * work then advances as the tests call Step, until Running turns false and the fixture holds the
 * Result. One PdfExport serves all runs of a test, one after another. Synthetic pictures check
 * page order and failed runs, and the last test exports pages and cases drawn by the rig.
 */
#include "export/PdfExport.h"

#include "export/ExternalTool.h"
#include "export/RigFixture.h"
#include "export/SyntheticFrames.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace VEXO::Testing {
namespace {

using Utilities::Export::PdfExport;

// Returns one "width x height" text per page, in page order. Given a page range, pdfinfo prints a
// size line for each page, and a last page beyond the end is cut to the page count.
QStringList PageSizes(const QString& pdf)
{
    const ToolRun run = RunTool("pdfinfo", {"-f", "1", "-l", "999", pdf});
    QStringList sizes;
    // "Page    2 size:  1300 x 8000 pts" loses its label at the colon and its tail at " pts". The
    // "Pages:" line also starts with "Page", so the test for "size:" is needed to drop it.
    for (const QString& line : run.out.split('\n'))
        if (line.startsWith("Page") && line.contains("size:"))
            sizes << line.section(':', 1).trimmed().section(" pts", 0, 0);
    return sizes;
}

class PdfExportTest : public RigTest {
protected:
    QTemporaryDir out;
    PdfExport pdf;
    int calls = 0;
    Result result;
    QList<double> progress;

    // The callbacks add to calls and progress, and neither is cleared here, so a test that counts
    // over several runs has to reset them itself.
    bool Start(int count, PdfExport::Pictures pictures, const QString& target)
    {
        return pdf.Start(
            count, std::move(pictures), target, QFileInfo(target).completeBaseName(), [this](double p) { progress << p; },
            [this](const Result& r) {
                ++calls;
                result = r;
            });
    }
    void RunToEnd()
    {
        while (pdf.Running())
            Step();
    }
    QStringList Files() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }
};

// Synthetic items of one or more slices: one PDF page per slice, in order, one per clock step.
TEST_F(PdfExportTest, EverySliceOfEveryItemIsAPageInOrder)
{
    // Three items with one, two and one slices make four pages. The lambda below refers to this
    // list while the run is being stepped, so the list must outlive the run.
    const std::vector<std::vector<QSize>> items = {{{1300, 1600}}, {{1300, 8000}, {1300, 2000}}, {{1920, 1080}}};
    const QString target = out.filePath("Comic.pdf");
    ASSERT_TRUE(Start(int(items.size()),
                      [&](int i) {
                          std::vector<QImage> slices;
                          for (const QSize& s : items[i])
                              slices.push_back(SyntheticFrame(i * 60, s.width(), s.height()));
                          return slices;
                      },
                      target));
    int steps = 0;
    while (pdf.Running()) {
        Step();
        ++steps;
    }
    // At one page per step, four pages need at least four steps; the upper end is left open
    // because finishing may take more.
    EXPECT_GE(steps, 4);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(result) << result.detail.toStdString();
    EXPECT_EQ(pdf.PagesWritten(), 4);
    EXPECT_EQ(PageSizes(target), (QStringList{"1300 x 1600", "1300 x 8000", "1300 x 2000", "1920 x 1080"}));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(Files(), QStringList{"Comic.pdf"});
}

// Every way a run ends without a document: called once, the old file kept, nothing left over.
TEST_F(PdfExportTest, UnfinishedRunsLeaveTheOldFile)
{
    const QString target = out.filePath("Comic.pdf");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old pdf");
    }
    enum class How { Cancel, NoPicture, NullPicture, NoItems };
    const struct {
        How how;
        const char* key;
    } cases[] = {{How::Cancel, "TO_export_cancelled"},
                 {How::NoPicture, "TO_export_failed"},
                 {How::NullPicture, "TO_export_failed"},
                 {How::NoItems, "TO_export_failed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.how));
        calls = 0;
        // The bad answer comes at item 1, after a good item 0, so these runs break off midway and
        // not at their first picture.
        const auto pictures = [&](int i) -> std::vector<QImage> {
            if (i == 1 && c.how == How::NoPicture)
                return {};
            if (i == 1 && c.how == How::NullPicture)
                return {QImage()};
            return {SyntheticFrame(i, 400, 300)};
        };
        // Start accepts even a run of no items; that failure arrives through the callback, as the
        // others do.
        ASSERT_TRUE(Start(c.how == How::NoItems ? 0 : 3, pictures, target));
        if (c.how == How::Cancel) {
            // Two of three pages are written before the cancel, so it meets a run that is well
            // under way.
            while (pdf.PagesWritten() < 2)
                Step();
            pdf.Cancel();
        }
        RunToEnd();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result.key.toStdString(), c.key);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old pdf");
        EXPECT_EQ(Files(), QStringList{"Comic.pdf"});
    }
}

// Pages drawn by the rig: a 650 x 800 page at MEDIUM is one 1300 x 1600 PDF page, a page 5000
// high two, and a case one page of its framed size; the page a reader draws is the rig's picture.
TEST_F(PdfExportTest, RigPagesAndCases)
{
    auto page = EditorWorkspace::RowsPage({2});
    auto tall = EditorWorkspace::RowsPage({1});
    // At MEDIUM this is 10000 pixels high, cut into slices of 8000 and 2000.
    tall->height = 5000;
    const QString pagesPdf = out.filePath("Pages.pdf");
    ASSERT_TRUE(Start(2, PdfExport::PagesOf(*rig, {page, tall}, Quality::MEDIUM), pagesPdf));
    RunToEnd();
    ASSERT_TRUE(result) << result.detail.toStdString();
    EXPECT_EQ(PageSizes(pagesPdf), (QStringList{"1300 x 1600", "1300 x 8000", "1300 x 2000"}));

    // At 72 dpi one point becomes one pixel, so the drawn page can be compared directly with the
    // rig's picture.
    const ToolRun drawn = RunTool("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", pagesPdf, out.filePath("drawn")});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    // pdftoppm pads the page number to the digits of the page count; three pages need one digit.
    const QImage reader(out.filePath("drawn-1.png"));
    KeepScreenshot(reader, "pdf-rig-page.png");
    const std::vector<QImage> captured = rig->GetPageTextures(*page, Quality::MEDIUM, ExportManager::MaxSliceHeight, false);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_LT(MeanDifference(reader, captured[0]), 3.0);

    const QUuid caseId = page->frames->front()->nodeId;
    const QString casePdf = out.filePath("Case.pdf");
    ASSERT_TRUE(Start(1, PdfExport::CaseOf(*rig, page, caseId), casePdf));
    RunToEnd();
    ASSERT_TRUE(result) << result.detail.toStdString();
    const QImage framed = rig->ExportCaseByID(*page, caseId);
    EXPECT_EQ(PageSizes(casePdf), QStringList{QStringLiteral("%1 x %2").arg(framed.width()).arg(framed.height())});

    // A freshly made id matches no case of the page, yet Start succeeds and the failure is seen
    // only once the run has ended.
    ASSERT_TRUE(Start(1, PdfExport::CaseOf(*rig, page, QUuid::createUuid()), out.filePath("None.pdf")));
    RunToEnd();
    EXPECT_EQ(result.key, "TO_export_failed");
    EXPECT_FALSE(QFile::exists(out.filePath("None.pdf")));
}

} // namespace
} // namespace VEXO::Testing
