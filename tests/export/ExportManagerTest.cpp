#include "export/RigFixture.h"

#include "export/ThumbnailWriter.h"
#include "platform/DataFolder.h"
#include "core/GameManager.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <set>

namespace VEXO::Testing {
namespace {

std::shared_ptr<PageData> SizedPage(float w, float h, int cols = 2)
{
    auto page = EditorWorkspace::RowsPage({cols});
    // The row page's graph is laid out at 650 x 800; the renderer lays it out again at the
    // page's own size.
    page->width = w;
    page->height = h;
    return page;
}

// Capture sizes: the quality's scale, halves rounded to even, pages cut into slices.
TEST_F(RigTest, CaptureSizesPerQualityAndSlices)
{
    struct Case {
        float w, h;
        Quality quality;
        int maxHeight;
        std::vector<QSize> slices;
    };
    const Case cases[] = {
        {650, 800, Quality::THUMBNAIL, 8000, {{162, 200}}},
        {650, 800, Quality::MEDIUM, 8000, {{1300, 1600}}},
        {650, 800, Quality::HIGH, 8000, {{2600, 3200}}},
        {650, 800, Quality(7), 8000, {{650, 800}}},
        {650, 5000, Quality::MEDIUM, 8000, {{1300, 8000}, {1300, 2000}}},
        {650, 800, Quality::MEDIUM, 1600, {{1300, 1600}}},
        {650, 2000, Quality::MEDIUM, 1600, {{1300, 1600}, {1300, 1600}, {1300, 800}}},
        {650, 33000, Quality::THUMBNAIL, 8000, {{162, 8000}, {162, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " q" << int(c.quality) << " max " << c.maxHeight);
        const auto page = SizedPage(c.w, c.h);
        const std::vector<QImage> slices = rig->GetPageTextures(*page, c.quality, c.maxHeight, false);
        ASSERT_EQ(slices.size(), c.slices.size());
        for (std::size_t i = 0; i < slices.size(); ++i)
            EXPECT_EQ(slices[i].size(), c.slices[i]) << i;
        // The preview takes only the top slice.
        const std::vector<QImage> one = rig->GetPageTextures(*page, c.quality, c.maxHeight, true);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].size(), c.slices[0]);
    }
    EXPECT_EQ(ExportManager::GetQualityFactor(Quality(-1)), 1.0f);
    // A page too wide for any picture fails cleanly: no slice, nothing queued.
    LogCapture quiet;
    EXPECT_TRUE(rig->GetPageTextures(*SizedPage(16384, 800), Quality::HIGH, 8000, false).empty());
    EXPECT_FALSE(rig->ExportPage(*SizedPage(16384, 800), Quality::HIGH));
    EXPECT_EQ(rig->QueuedWriters(), 0u);
}

// The rig draws a deep copy: the page being edited keeps its record, its views and its
// corners, and an edit made after a capture does not reach that capture.
TEST_F(RigTest, ExportDrawsACopyAndNeverTheEditedPage)
{
    auto page = OpenRow(3, [](auto&) {});
    PageRenderer* live = editor->Renderer();
    const std::vector<WCase*> views = live->Cases();
    const Box before = BoxOf(Leaf(1));
    const QImage first = rig->GetPageTexture(*page, Quality::THUMBNAIL);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(live->Data(), page);
    EXPECT_EQ(live->Cases(), views);
    EXPECT_NE(rig->Renderer().Data(), page);
    EXPECT_NE(rig->Renderer().GetGraph(), page->graph);
    const Box after = BoxOf(Leaf(1));
    EXPECT_FLOAT_EQ(after.left, before.left);
    EXPECT_FLOAT_EQ(after.top, before.top);
    for (WCase* v : views)
        EXPECT_TRUE(v->isVisible());

    // The user edits after the capture: the capture keeps what it drew, the next one shows it.
    const QImage kept = first.copy();
    Panel(1)->SetColor(QColor(200, 0, 0));
    live->GetPageData();
    EXPECT_EQ(first, kept);
    const QImage second = rig->GetPageTexture(*page, Quality::THUMBNAIL);
    const QPoint centre =
        ((Panel(1)->sceneBoundingRect().center() - live->PageItem()->sceneBoundingRect().topLeft()) * 0.25).toPoint();
    EXPECT_NE(first.pixelColor(centre), second.pixelColor(centre));
    EXPECT_EQ(second.pixelColor(centre), QColor(200, 0, 0));
    // And the editor still shows its own page, untouched by the rig's layout.
    EXPECT_EQ(Panel(1)->GetColor(), QColor(200, 0, 0));
    EXPECT_EQ(live->Cases().size(), 3u);

    // Nor does an export move the editor's zoom or its page item.
    editor->UpdateZoomStatus(2);
    const QTransform placed = live->PageItem()->sceneTransform();
    ASSERT_TRUE(rig->ExportPages({page}, Quality::THUMBNAIL, [] {}));
    EXPECT_EQ(PageEditor::Zoom(), 2.f);
    EXPECT_EQ(live->PageItem()->sceneTransform(), placed);
}

// Thumbnails go to "Exports/Thumbnails/<page id>.png", written by one writer at a time in
// queue order; the pending callback runs once, after the last writer, and a later call's
// callback replaces an earlier one.
TEST_F(RigTest, ThumbnailWritersRunOneAtATimeAndTheCallbackAfterThem)
{
    auto a = SizedPage(650, 800);
    auto b = SizedPage(650, 33000, 1); // two slices, both to the same file
    projects->AddPage(a, -1);
    projects->AddPage(b, -1);
    int firstCalls = 0;
    int secondCalls = 0;
    ASSERT_TRUE(rig->ExportPages({a}, Quality::THUMBNAIL, [&] { ++firstCalls; }));
    ASSERT_TRUE(rig->ExportPages({b}, Quality::THUMBNAIL, [&] { ++secondCalls; }));
    EXPECT_EQ(rig->QueuedWriters(), 3u);
    EXPECT_TRUE(rigToasts.isEmpty()) << "thumbnails are silent";
    std::vector<QUuid> written;
    auto subscription = rig->OnThumbnailWritten.Subscribe([&](const QUuid& id) { written.push_back(id); });
    ASSERT_TRUE(StepUntil([&] {
        EXPECT_EQ(secondCalls == 1, rig->QueuedWriters() == 0 && !rig->HasPendingCallback());
        return secondCalls == 1;
    }));
    Step(3);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(written, (std::vector<QUuid>{a->id, b->id, b->id}));
    const QString path = ExportManager::ThumbnailPath(a->id);
    EXPECT_EQ(path, projects->ActiveProjectPath() + "/Exports/Thumbnails/" + a->id.toString(QUuid::WithoutBraces) + ".png");
    EXPECT_EQ(QImage(path).size(), QSize(162, 200));
    // The bottom slice was written last, so it is the one that remains.
    EXPECT_EQ(QImage(ExportManager::ThumbnailPath(b->id)).size(), QSize(162, 250));
    EXPECT_TRUE(QDir(projects->ActiveProjectPath() + "/Exports/Pages").exists());
    // A callback set by an export that queued nothing runs at the next frame.
    int third = 0;
    rig->ExportPages({}, Quality::THUMBNAIL, [&] { ++third; });
    EXPECT_EQ(third, 0);
    Step();
    EXPECT_EQ(third, 1);
}

// The per-frame service on its own: the head is started only once the one before it has
// stopped, so two writers never run at once.
TEST_F(RigTest, NeverTwoWritersAtOnce)
{
    for (int i = 0; i < 4; ++i) {
        auto page = SizedPage(650, 800);
        projects->AddPage(page, -1);
        ASSERT_TRUE(rig->ExportPage(*page, Quality::THUMBNAIL));
    }
    EXPECT_EQ(rig->QueuedWriters(), 4u);
    std::size_t last = 4;
    ASSERT_TRUE(StepUntil([&] {
        EXPECT_LE(rig->QueuedWriters(), last);
        last = rig->QueuedWriters();
        return last == 0;
    }));
    // The writer itself: it owns its bytes and reports its outcome.
    QTemporaryDir dir;
    Utilities::Export::ThumbnailWriter writer(dir.filePath("t.png"), QByteArray("bytes"));
    EXPECT_FALSE(writer.IsStarted());
    writer.Start();
    ASSERT_TRUE(StepUntil([&] { return writer.IsStopped(); }));
    EXPECT_TRUE(writer.Outcome());
    QFile f(dir.filePath("t.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("bytes"));
}

// A page deleted from the project before its writer starts keeps no thumbnail; the others are
// written and the callback still runs.
TEST_F(RigTest, ADeletedPagesQueuedThumbnailIsNotWritten)
{
    auto kept = SizedPage(650, 800);
    auto gone = SizedPage(650, 800);
    projects->AddPage(kept, -1);
    projects->AddPage(gone, -1);
    int done = 0;
    rig->ExportPages({kept, gone}, Quality::THUMBNAIL, [&] { ++done; });
    projects->RemovePage(gone);
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_TRUE(QFile::exists(ExportManager::ThumbnailPath(kept->id)));
    EXPECT_FALSE(QFile::exists(ExportManager::ThumbnailPath(gone->id)));
}

// A thumbnail needs a place: with no open project, nothing is queued and the call says so.
TEST_F(RigTest, ThumbnailWithoutAProjectFails)
{
    projects->CloseActiveProject();
    EXPECT_FALSE(rig->ExportPage(*SizedPage(650, 800), Quality::THUMBNAIL));
    EXPECT_EQ(rig->QueuedWriters(), 0u);
}

// Every PNG is written at zlib level 6 (the deflate header's level bits read 2).
TEST_F(RigTest, PngsAreWrittenAtTheRigsZlibLevel)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    ASSERT_TRUE(ExportManager::EncodePng(image, bytes));
    const int idat = bytes.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    const auto cmf = static_cast<unsigned char>(bytes[idat + 4]);
    const auto flg = static_cast<unsigned char>(bytes[idat + 5]);
    EXPECT_EQ(cmf & 0x0F, 8) << "deflate";
    EXPECT_EQ(flg >> 6, 2) << "default level (6)";
    QImage back;
    ASSERT_TRUE(back.loadFromData(bytes, "PNG"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
}

// One case fitted inside 1920 x 1080, the others left out.
TEST_F(RigTest, CaseCaptureFitsTheCaseInFullHd)
{
    struct Case {
        float w, h; // page size; one case, no margins or gutter: the case view is the page
        QSize expected;
    };
    const Case cases[] = {
        {300, 600, {540, 1080}},
        {650, 800, {878, 1080}}, // 877.5 rounds to even
        {1920, 400, {1920, 400}},
        {100, 100, {1080, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        auto page = EditorWorkspace::RowsPage({1}, 0, 0);
        page->width = c.w;
        page->height = c.h;
        const QImage shot = rig->ExportCaseByID(*page, page->frames->front()->nodeId);
        EXPECT_EQ(shot.size(), c.expected);
    }
    // Two cases: only the asked one is drawn, and it fills the picture.
    auto page = EditorWorkspace::RowsPage({2}, 0, 0);
    const QImage right = rig->ExportCaseByID(*page, (*page->frames)[1]->nodeId);
    ASSERT_FALSE(right.isNull());
    EXPECT_EQ(right.pixelColor(right.width() / 2, right.height() / 2), (*page->frames)[1]->backgroundColor->GetColor());
    // An id with no case: logged, no picture, the overlay hidden.
    bool overlay = true;
    ExportManager::Hooks hooks;
    hooks.loadingOverlay = [&](bool show) { overlay = show; };
    rig->SetHooks(hooks);
    LogCapture log;
    EXPECT_TRUE(rig->ExportCaseByID(*page, QUuid::createUuid()).isNull());
    EXPECT_FALSE(overlay);
    EXPECT_TRUE(log.Contains("There is a mismatch between ordered id lists and frame lists !"));
}

// Page pictures go to the gallery album "VEXO/<project name>", named by the page id (with a
// slice number when cut); the toasts say where they went.
TEST_F(RigTest, PagePicturesGoToTheProjectsGalleryAlbum)
{
    auto page = SizedPage(650, 800);
    auto tall = SizedPage(650, 5000, 1);
    ASSERT_TRUE(rig->ExportPages({page, tall}, Quality::MEDIUM, [] {}));
    const QString album = pictures.path() + "/VEXO/Pictures";
    const QString id = page->id.toString(QUuid::WithoutBraces);
    const QString tallId = tall->id.toString(QUuid::WithoutBraces);
    EXPECT_EQ(QImage(album + "/" + id + ".png").size(), QSize(1300, 1600));
    EXPECT_EQ(QImage(album + "/" + tallId + "-0.png").size(), QSize(1300, 8000));
    EXPECT_EQ(QImage(album + "/" + tallId + "-1.png").size(), QSize(1300, 2000));
    EXPECT_EQ(rigToasts, QStringList({"TO_images_export", "TO_images_export", "TO_images_export"}));
    EXPECT_EQ(dismissed, 3);
    EXPECT_EQ(rig->QueuedWriters(), 0u) << "gallery pictures are written at once";

    // A chosen file name, and the share sheet: the share picture is "Exports/VEXO.png".
    rigToasts.clear();
    ASSERT_TRUE(rig->ExportPage(*page, Quality::MEDIUM, "Mon album_1.png", true, true));
    EXPECT_TRUE(QFile::exists(album + "/Mon album_1.png"));
    EXPECT_EQ(shared, QStringList{rig->GetTmpPath()});
    EXPECT_EQ(QImage(rig->GetTmpPath()).size(), QSize(1300, 1600));
    EXPECT_EQ(rigToasts, QStringList{"TO_image_export"});

    // A single case picture goes to the album "VEXO".
    rigToasts.clear();
    ASSERT_TRUE(rig->SaveTextureToPNG(rig->ExportCaseByID(*page, page->frames->front()->nodeId), "Case-1.png"));
    EXPECT_TRUE(QFile::exists(pictures.path() + "/VEXO/Case-1.png"));
    EXPECT_EQ(rigToasts, QStringList{"TO_gallery_saved"});
}

// The watermark sits flush in the bottom-right corner at a quarter of the capture's scale.
TEST_F(RigTest, WatermarkInTheBottomRightCorner)
{
    auto page = EditorWorkspace::RowsPage({1}, 120, 10); // wide margins: page colour around the corner
    const QImage shot = rig->GetPageTexture(*page, Quality::MEDIUM);
    const QImage mark(Platform::DataFolder::PackagedDataPath() + "/export/watermark-FR.png");
    ASSERT_FALSE(mark.isNull());
    const QSize stamped(mark.width() / 2, mark.height() / 2); // scale 2 x 0.25
    int changed = 0;
    for (int y = shot.height() - stamped.height(); y < shot.height(); ++y)
        for (int x = shot.width() - stamped.width(); x < shot.width(); ++x)
            changed += shot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(changed, stamped.width() * stamped.height() / 10);
    // Just outside it, the page colour.
    for (int x = 0; x < shot.width() - stamped.width() - 1; x += 7)
        EXPECT_EQ(shot.pixel(x, shot.height() - 2), qRgb(255, 255, 255)) << x;
    for (int y = 0; y < shot.height() - stamped.height() - 1; y += 7)
        if (y < 200 || y > shot.height() - 300)
            EXPECT_EQ(shot.pixel(shot.width() - 2, y), qRgb(255, 255, 255)) << y;
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// The French interface stamps the French picture, any other the English one, at the same place
// and size (the French picture's).
TEST_F(RigTest, WatermarkFollowsTheInterfaceLanguage)
{
    GameManager game;
    ASSERT_TRUE(game.IsInstalled());
    auto page = EditorWorkspace::RowsPage({1}, 120, 10);
    const QImage mark(Platform::DataFolder::PackagedDataPath() + "/export/watermark-FR.png");
    const QRect corner(QPoint(1300 - mark.width() / 2, 1600 - mark.height() / 2), mark.size() / 2);
    const auto stamped = [&](GameManager::Language language) {
        game.currentLanguage = language;
        return rig->GetPageTexture(*page, Quality::MEDIUM);
    };
    const QImage french = stamped(GameManager::Language::FRENCH);
    const QImage english = stamped(GameManager::Language::ENGLISH);
    // The same outside the corner, different inside it.
    EXPECT_EQ(french.copy(0, 0, 1300, corner.top()), english.copy(0, 0, 1300, corner.top()));
    EXPECT_EQ(french.copy(0, corner.top(), corner.left(), corner.height()),
              english.copy(0, corner.top(), corner.left(), corner.height()));
    EXPECT_NE(french.copy(corner), english.copy(corner));
    // Each stamp matches its own picture scaled into the corner.
    QImage expected(corner.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), corner.size()), mark);
    }
    int off = 0;
    const QImage got = french.copy(corner);
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            off += std::abs(qGray(got.pixel(x, y)) - qGray(expected.pixel(x, y))) > 24;
    EXPECT_LT(off, got.width() * got.height() / 50);
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// File names for the PDF and video exports, and the unused parser, on their own.
TEST(ExportNames, ValidAndParsedFileNames)
{
    struct Case {
        QString in, valid, parsed;
    };
    const Case cases[] = {
        {"Mon projet", "Mon projet", "Mon projet"},
        {"a/b\\c", "a_b_c", "a_b_c"},
        {"what?<>|*", "what_", "what_____"},
        {"fin...", "fin_", "fin___"},
        {"a:b.pdf", "a_b.pdf", "a_b_pdf"},
        {"...", "_", "BD-VEXO"},
        {"", "", "BD-VEXO"},
        {"tab\there", "tab_here", "tab\there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(ExportManager::MakeValidFileName(c.in), c.valid);
        EXPECT_EQ(ExportManager::ParseFileName(c.in), c.parsed);
    }
    EXPECT_EQ(ExportManager::RoundPixels(162.5), 162);
    EXPECT_EQ(ExportManager::RoundPixels(163.5), 164);
    EXPECT_EQ(ExportManager::RoundPixels(877.5), 878);
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// The video's camera: a frame centred on the origin, where the framing puts a case's centre.
TEST_F(RigTest, FramesForTheVideoShowTheFramedCase)
{
    auto page = EditorWorkspace::RowsPage({2}, 0, 0);
    rig->SetColor(QColor(0, 0, 0));
    ASSERT_TRUE(rig->LoadPage(*page));
    EXPECT_NE(rig->Renderer().Data(), page) << "a copy";
    const QSize frame(1920, 1080);
    const auto& views = rig->Renderer().Cases();
    ASSERT_EQ(views.size(), 2u);
    // Unframed, the page's top edge lies on the origin: the top half of the frame is background.
    QImage shot = rig->CaptureFrame(frame);
    ASSERT_EQ(shot.size(), frame);
    EXPECT_EQ(shot.pixelColor(960, 100), QColor(0, 0, 0));
    for (std::size_t i = 0; i < 2; ++i) {
        const QSizeF size = rig->Renderer().DisplaySpecificCaseFullScreen(views[i]->id);
        ASSERT_FALSE(size.isEmpty());
        shot = rig->CaptureFrame(frame);
        EXPECT_EQ(shot.pixelColor(960, 540), (*page->frames)[i]->backgroundColor->GetColor()) << i;
    }
    EXPECT_TRUE(rig->CaptureFrame({}).isNull());
}

} // namespace
} // namespace VEXO::Testing
