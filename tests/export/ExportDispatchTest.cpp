/*
 * Drives whole export requests through ExportDispatch and checks what the user would see: the
 * files on disk, the toasts, the overlay, the shared paths and the result handed to `done`. The
 * fixture replaces the dispatch's hooks with lambdas that record their arguments, and a fake frame
 * source stands in for the filmed pages. Run only starts an export; the tests then step frames
 * until Running() turns false and compare the records. Those records add up over the runs of one
 * test, so a test clears a list before an exact comparison that must cover one run.
 */
#include "export/ExportDispatch.h"

#include "export/ExternalTool.h"
#include "export/RigFixture.h"
#include "platform/Analytics.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace VEXO::Testing {
namespace {

using namespace Utilities::Export;

// Each page filmed as a few frames of its own colour.
class FlatPages : public VideoFrameSource {
public:
    // The length counts the pictures of one page. With 20, the first call gives a new picture, the
    // next 19 are held and the 21st ends the page.
    explicit FlatPages(int length) : length_(length) {}
    bool BeginPage(int) override
    {
        // Without this reset the second page would end at once, since frame_ would still equal
        // length_.
        frame_ = 0;
        return true;
    }
    Frame NextFrame(double, QImage& picture) override
    {
        if (frame_ >= length_)
            return Frame::PAGE_END;
        // A held frame leaves `picture` untouched, so the caller has to go on using the one it got
        // before.
        if (frame_++ > 0)
            return Frame::HELD;
        picture = QImage(1920, 1080, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return Frame::NEW_PICTURE;
    }
    double PageProgress() const override { return double(frame_) / length_; }

private:
    int length_;
    int frame_ = 0;
};

// GoogleTest builds a new fixture for each test, so the counters and lists below start empty every
// time.
class ExportDispatchTest : public RigTest {
protected:
    void SetUp() override
    {
        RigTest::SetUp();
        // The dispatch is given the rig itself, so the base SetUp has to run first.
        dispatch = std::make_unique<ExportDispatch>(*rig);
        ExportDispatch::Hooks hooks;
        hooks.overlay = [this](bool shown, const QString& key) {
            // A counter rather than a flag: a missed hide leaves 1 and a hide too many gives -1,
            // so only balanced calls end at 0.
            overlay += shown ? 1 : -1;
            if (shown)
                overlayKeys << key;
        };
        hooks.toast = [this](const QString& key, bool) { toastsSeen << key; };
        hooks.share = [this](const QString& path) { sharedFiles << path; };
        hooks.askVideoPath = [this](const QString& suggested, std::function<void(const QString&)> chosen) {
            suggestedNames << suggested;
            // Answers inside the call itself, with no frame in between. An empty answer plays the
            // cancelled dialog.
            chosen(videoAnswer);
        };
        // Answers from the names that addToLibrary stored, so a second import under the same name
        // finds it taken.
        hooks.libraryNameTaken = [this](const QString& name) { return library.contains(name); };
        hooks.addToLibrary = [this](const Serialization::AssetSourceData& record, const QImage& picture) {
            EXPECT_FALSE(picture.isNull());
            library.insert(record.sourceAdress);
            libraryTitles << record.title + " by " + record.author;
            return Result::Ok();
        };
        // framesPerPage is read when the source is made, so a test can change it up to the moment
        // it calls Run.
        hooks.videoSource = [this](const ExportManager::Pages&) { return std::make_unique<FlatPages>(framesPerPage); };
        dispatch->SetHooks(hooks);
        pages = {EditorWorkspace::RowsPage({2}), EditorWorkspace::RowsPage({1, 1})};
        pages[0]->pageNumber = 1;
        pages[1]->pageNumber = 2;
    }
    void TearDown() override
    {
        // The dispatch goes before the base fixture is torn down, because it was built on that
        // fixture's rig.
        dispatch.reset();
        RigTest::TearDown();
    }

    ExportRequest Request(int pageCount, ExportFormat format, bool isCase = false, bool import = false)
    {
        ExportRequest r;
        // pageCount may be 2 at most, the number of pages made in SetUp; a larger one would run
        // past the end of the vector.
        r.pages.assign(pages.begin(), pages.begin() + pageCount);
        r.format = format;
        // A null id asks for whole pages; otherwise the first case of the first page is exported.
        r.caseId = isCase ? pages[0]->frames->front()->nodeId : QUuid();
        r.casePosition = 1;
        r.importAfterward = import;
        r.projectName = QStringLiteral("Pictures");
        r.profileName = QStringLiteral("Ana");
        return r;
    }
    // Runs to the end; gives how many times `done` ran.
    int RunToEnd(const ExportRequest& request)
    {
        int calls = 0;
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(dispatch->Run(request, [&](const Result& r) {
            ++calls;
            outcome = r;
        }));
        EXPECT_TRUE(StepUntil([&] { return !dispatch->Running(); }));
        // Two more frames after the end, so that a second call of `done` would still be counted.
        Step(2);
        return calls;
    }
    static QStringList FilesUnder(const QString& folder)
    {
        QStringList files;
        // Hidden files are listed too, so a leftover temporary file breaks the exact comparisons
        // of a folder's content.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    int AnalyticsLines() const
    {
        // The export's own events; making the project logged one too.
        QFile log(Platform::Analytics::LogPath());
        // Counts the exact text, without spaces around the colon. A log that can't be opened
        // counts as 0.
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("\"event\":\"Export\"")) : 0;
    }

    std::unique_ptr<ExportDispatch> dispatch;
    ExportManager::Pages pages;
    QTemporaryDir out;
    QString videoAnswer;
    int framesPerPage = 20;
    Result outcome;
    int overlay = 0;
    QStringList overlayKeys, toastsSeen, sharedFiles, suggestedNames, libraryTitles;
    QSet<QString> library;
};

// Each route writes what it plans, says so once, and reports to the analytics log.
TEST_F(ExportDispatchTest, RoutesWriteTheirFilesAndEndOnce)
{
    const QString gallery = Platform::Gallery::GalleryPath();

    ASSERT_EQ(RunToEnd(Request(1, ExportFormat::PNG, true, true)), 1);
    EXPECT_TRUE(outcome) << outcome.detail.toStdString();
    EXPECT_TRUE(FilesUnder(gallery).contains("Pictures_1_1.png"));
    ASSERT_EQ(RunToEnd(Request(1, ExportFormat::MP4, true, true)), 1); // a case is a picture
    // Both runs ask for the same case. The first import took the plain name, so the second gets "
    // (2)".
    EXPECT_EQ(libraryTitles, (QStringList{"Pictures_1_1.png by Ana", "Pictures_1_1 (2).png by Ana"}));

    ASSERT_EQ(RunToEnd(Request(1, ExportFormat::PNG)), 1);
    EXPECT_TRUE(outcome);
    // A single whole page is named by project and number inside the project's folder, while
    // several pages are named by their ids.
    EXPECT_TRUE(FilesUnder(gallery).contains("Pictures/Pictures_1.png"));

    ASSERT_EQ(RunToEnd(Request(2, ExportFormat::PNG)), 1);
    EXPECT_TRUE(outcome);
    for (const auto& page : pages)
        EXPECT_TRUE(FilesUnder(gallery).contains("Pictures/" + page->id.toString(QUuid::WithoutBraces) + ".png"));

    ASSERT_EQ(RunToEnd(Request(2, ExportFormat::PDF)), 1);
    EXPECT_TRUE(outcome) << outcome.detail.toStdString();
    const QString pdf = QDir(Platform::DataFolder::Path()).filePath("Pictures.pdf");
    EXPECT_EQ(sharedFiles, QStringList{pdf});
    EXPECT_EQ(RunTool("pdfinfo", {pdf}).out.contains(QRegularExpression("Pages:\\s+2")), true);

    ASSERT_EQ(RunToEnd(Request(1, ExportFormat::PDF, true)), 1);
    EXPECT_TRUE(outcome);
    // The list still holds the first PDF, so this one is at index 1. value() gives an empty string
    // if nothing was shared, where indexing would be out of range.
    EXPECT_EQ(sharedFiles.value(1), QDir(Platform::DataFolder::Path()).filePath("Pictures1.pdf"));

    videoAnswer = out.filePath("comic.mp4");
    ASSERT_EQ(RunToEnd(Request(2, ExportFormat::MP4)), 1);
    EXPECT_TRUE(outcome) << outcome.detail.toStdString();
    EXPECT_EQ(suggestedNames, QStringList{"Pictures_1.mp4"});
    EXPECT_EQ(FilesUnder(out.path()), QStringList{"comic.mp4"});
    const ToolRun probe = RunTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=nb_read_frames",
                                              "-of", "csv=p=0", videoAnswer});
    // 20 frames for each of the 2 pages makes 40.
    EXPECT_EQ(probe.out.trimmed(), "40"); // both pages, one file
    EXPECT_TRUE(toastsSeen.contains("TO_video_export"));

    EXPECT_EQ(overlay, 0);
    // One event for each of the seven runs above: two case pictures, two page exports, two PDFs
    // and the video.
    EXPECT_EQ(AnalyticsLines(), 7);
    // Only the two PDFs were shared; the video request left `share` unset.
    EXPECT_EQ(sharedFiles.size(), 2);
}

// Routes that end without a file: the user is told, the overlay is gone, nothing is shared.
TEST_F(ExportDispatchTest, FailuresAndCancelsAreToldAndLeaveNothing)
{
    const struct {
        const char* what;
        ExportFormat format;
        bool isCase;
        QString answer;
        const char* key;
    } cases[] = {
        {"save dialog cancelled", ExportFormat::MP4, false, QString(), "TO_export_cancelled"},
        {"video folder missing", ExportFormat::MP4, false, out.filePath("missing/v.mp4"), "TO_export_failed"},
        {"video target is a folder", ExportFormat::MP4, false, out.path(), "TO_export_failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per row, since the check below wants exactly one toast.
        toastsSeen.clear();
        videoAnswer = c.answer;
        ASSERT_EQ(RunToEnd(Request(1, c.format, c.isCase)), 1);
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.key.toStdString(), c.key);
        EXPECT_EQ(toastsSeen, QStringList{c.key});
        EXPECT_EQ(overlay, 0);
    }
    // A case that is not on the page, and a PDF of it.
    ExportRequest missing = Request(1, ExportFormat::PNG, true);
    missing.caseId = QUuid::createUuid();
    ASSERT_EQ(RunToEnd(missing), 1);
    EXPECT_EQ(outcome.key, "TO_export_failed");
    missing.format = ExportFormat::PDF;
    ASSERT_EQ(RunToEnd(missing), 1);
    EXPECT_EQ(outcome.key, "TO_export_failed");
    // The name a case PDF gets when it succeeds, as in the routes test.
    EXPECT_FALSE(QFile::exists(QDir(Platform::DataFolder::Path()).filePath("Pictures1.pdf")));
    EXPECT_TRUE(sharedFiles.isEmpty());
    EXPECT_TRUE(FilesUnder(out.path()).isEmpty());
    EXPECT_EQ(overlay, 0);
}

// A video cancelled halfway leaves the old file as it was.
TEST_F(ExportDispatchTest, VideoCancelledHalfwayKeepsTheOldFile)
{
    videoAnswer = out.filePath("comic.mp4");
    framesPerPage = 6000; // far longer than the few steps before the cancel
    {
        // The inner scope closes the file, so its bytes are on disk before the export starts.
        QFile old(videoAnswer);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old video");
    }
    int calls = 0;
    ASSERT_TRUE(dispatch->Run(Request(2, ExportFormat::MP4), [&](const Result& r) {
        ++calls;
        outcome = r;
    }));
    // A second Run is refused while the first is active, and must not disturb it: `calls` still
    // ends at 1.
    EXPECT_FALSE(dispatch->Run(Request(1, ExportFormat::PNG), {}));
    Step(3);
    dispatch->Cancel();
    // The cancel may take effect on a later frame, so the test steps until the dispatch is idle.
    ASSERT_TRUE(StepUntil([&] { return !dispatch->Running(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(outcome.key, "TO_export_cancelled");
    EXPECT_EQ(overlay, 0);
    // The exact list also shows that no partly written video stays beside the old one.
    EXPECT_EQ(FilesUnder(out.path()), QStringList{"comic.mp4"});
    QFile old(videoAnswer);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old video");
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// Several pages as pictures go one page a frame, so no frame holds them all; a cancel between
// pages stops there and says so.
TEST_F(ExportDispatchTest, PagesPicturesGoOnePageAFrame)
{
    const QString gallery = Platform::Gallery::GalleryPath();
    int calls = 0;
    ASSERT_TRUE(dispatch->Run(Request(2, ExportFormat::PNG), [&](const Result& r) {
        ++calls;
        outcome = r;
    }));
    EXPECT_TRUE(FilesUnder(gallery).isEmpty()) << "nothing drawn before the first frame";
    Step();
    EXPECT_EQ(FilesUnder(gallery).size(), 1);
    Step();
    EXPECT_EQ(FilesUnder(gallery).size(), 2);
    // Both files exist by now, but the end may be reported on a later frame.
    ASSERT_TRUE(StepUntil([&] { return !dispatch->Running(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(outcome) << outcome.detail.toStdString();
    EXPECT_EQ(overlay, 0);

    toastsSeen.clear();
    ASSERT_TRUE(dispatch->Run(Request(2, ExportFormat::PNG), [&](const Result& r) {
        ++calls;
        outcome = r;
    }));
    Step();
    dispatch->Cancel();
    ASSERT_TRUE(StepUntil([&] { return !dispatch->Running(); }));
    // `calls` is not reset between the runs, so 2 means one `done` for each.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(outcome.key, QStringLiteral("TO_export_cancelled"));
    EXPECT_EQ(toastsSeen, QStringList{"TO_export_cancelled"});
    EXPECT_EQ(overlay, 0);
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// The share action shares what was written: the page's picture, the video; nothing on a cancel.
TEST_F(ExportDispatchTest, ShareFollowsTheWrittenFile)
{
    ExportRequest png = Request(1, ExportFormat::PNG);
    png.share = true;
    ASSERT_EQ(RunToEnd(png), 1);
    // The page picture is shared through the rig, which the base fixture records in `shared`; the
    // dispatch's own hook fills sharedFiles.
    ASSERT_EQ(shared.size(), 1);
    EXPECT_TRUE(QFileInfo(shared.front()).isFile());

    ExportRequest mp4 = Request(1, ExportFormat::MP4);
    mp4.share = true;
    videoAnswer = out.filePath("shared.mp4");
    ASSERT_EQ(RunToEnd(mp4), 1);
    EXPECT_TRUE(outcome) << outcome.detail.toStdString();
    // Exactly one entry: the video came through the hook and the earlier picture did not.
    EXPECT_EQ(sharedFiles, QStringList{videoAnswer});

    videoAnswer.clear(); // the save dialog cancelled
    ASSERT_EQ(RunToEnd(mp4), 1);
    // The request still has `share` set, so the size staying at 1 shows that the cancelled run
    // shared nothing.
    EXPECT_EQ(sharedFiles.size(), 1);
}

} // namespace
} // namespace VEXO::Testing
