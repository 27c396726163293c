#include "export/RigFixture.h"

#include "layout/editor/EditorView.h"
#include "platform/DataFolder.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsRectItem>
#include <QPainter>

namespace VEXO::Testing {
namespace {

// Drawn at one pixel per page unit: the quality values outside the list take the scale 1.
constexpr Quality kNative = Quality(-1);

QString ReferencePath(const QString& name)
{
    return QStringLiteral(VEXO_EXPORT_REFERENCE_DIR "/") + name;
}

struct Difference {
    int pixels = 0;  // pixels whose channels differ by more than the tolerance
    int largest = 0; // largest channel difference seen
};

Difference Compare(const QImage& a, const QImage& b, int tolerance, const QRect& ignored = {})
{
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            if (ignored.contains(i, j))
                continue;
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            const int diff = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, diff);
            d.pixels += diff > tolerance;
        }
    return d;
}

// Writes the actual picture, the expected one and both side by side, for a person to look at:
// into VEXO_SCREENSHOT_DIR when set, else the system's temporary folder. Answers the folder.
QString WriteSideBySide(const QString& name, const QImage& actual, const QImage& expected)
{
    QString dir = qEnvironmentVariable("VEXO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::temp().filePath(QStringLiteral("vexo-reference-failures"));
    QDir().mkpath(dir);
    const QString base = QDir(dir).filePath(QFileInfo(name).completeBaseName());
    actual.save(base + QStringLiteral("-actual.png"));
    expected.save(base + QStringLiteral("-expected.png"));
    QImage both(actual.width() + expected.width() + 8, std::max(actual.height(), expected.height()), QImage::Format_RGB32);
    both.fill(QColor(255, 0, 255));
    QPainter painter(&both);
    painter.drawImage(0, 0, actual);
    painter.drawImage(actual.width() + 8, 0, expected);
    painter.end();
    both.save(base + QStringLiteral("-side-by-side.png"));
    return dir;
}

// Compares with the stored reference; VEXO_UPDATE_REFERENCES=1 rewrites it instead.
void ExpectMatchesReference(const QImage& actual, const QString& name)
{
    const QString path = ReferencePath(name);
    if (qEnvironmentVariableIntValue("VEXO_UPDATE_REFERENCES") == 1) {
        ASSERT_TRUE(actual.save(path, "PNG")) << path.toStdString();
        return;
    }
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << "no reference " << path.toStdString()
                                    << " (VEXO_UPDATE_REFERENCES=1 writes it)";
    if (expected.size() != actual.size()) {
        const QString dir = WriteSideBySide(name, actual, expected);
        FAIL() << "size " << actual.width() << "x" << actual.height() << ", reference " << expected.width() << "x"
               << expected.height() << "; pictures in " << dir.toStdString();
    }
    // Small differences of smoothing are allowed; a moved edge or a lost picture is not.
    const Difference d = Compare(actual, expected, 12);
    const int allowed = actual.width() * actual.height() / 1000;
    if (d.pixels > allowed) {
        const QString dir = WriteSideBySide(name, actual, expected);
        ADD_FAILURE() << d.pixels << " pixels differ (largest " << d.largest << "), at most " << allowed
                      << " allowed; pictures in " << dir.toStdString();
    }
}

class ReferencePictureTest : public RigTest {
protected:
    static std::shared_ptr<TextData> Words(const QString& text, const QString& font, int size, QColor colour,
                                           QColor box, QPointF at, int depth, bool bold = false)
    {
        auto t = std::make_shared<TextData>();
        t->text = text;
        t->font = font;
        t->fontSize = size;
        t->bold = bold;
        t->fontcolor = std::make_shared<Serialization::ColorData>(colour);
        t->backgroundColor = std::make_shared<Serialization::ColorData>(box);
        t->depth = depth;
        t->itemId = QStringLiteral("t-") + text;
        t->transform = std::make_shared<Serialization::TransformData>();
        t->transform->position = std::make_shared<Serialization::Vector3Data>(float(at.x()), float(at.y()), 0.f);
        t->transform->rotation = std::make_shared<Serialization::QuaternionData>(0.f, 0.f, 0.f, 1.f);
        t->transform->scale = std::make_shared<Serialization::Vector3Data>(1.f, 1.f, 1.f);
        t->transform->dimension = std::make_shared<Serialization::Vector2Data>(220.f, 70.f);
        return t;
    }
    // A fixed page: rows of 2 and 3 panels with their tints and borders, pictures of fixed
    // sizes placed over and across panel edges, mirrored and turned, and texts.
    std::shared_ptr<PageData> FixedPage()
    {
        const QUuid wide = AddPicture({300, 150}, QStringLiteral("wide.png"));
        const QUuid tall = AddPicture({100, 250}, QStringLiteral("tall.png"));
        auto page = EditorWorkspace::RowsPage({2, 3}, 20, 12);
        page->id = QUuid(QStringLiteral("{6f1c2a3e-0000-4000-8000-000000000001}"));
        auto& frames = *page->frames;
        frames[0]->assets->push_back(Placed(wide, {-40, 30, 0}, 0, "a0", {1, 1, 1}, 0, {260, 130}));
        frames[1]->assets->push_back(Placed(tall, {60, -20, 0}, 0, "a1", {-1, 1, 1}, 20, {110, 260}));
        frames[2]->assets->push_back(Placed(wide, {0, 0, 0}, 0, "a2", {1, 1, 1}, 90, {200, 100}));
        frames[2]->assets->push_back(Placed(tall, {-30, 40, 0}, 1, "a3", {1, 1, 1}, 0, {60, 150}));
        frames[4]->assets->push_back(Placed(wide, {50, -60, 0}, 0, "a4", {1, -1, 1}, -30, {240, 120}));
        frames[3]->backgroundColor = std::make_shared<Serialization::ColorData>(QColor(30, 40, 60));
        frames[3]->borderWidth = 10;
        // Texts in two faces and styles, one over a picture, one on a box of its own colour.
        frames[0]->texts->push_back(Words("Bonjour !", "Bangers", 34, QColor(20, 20, 20), QColor(0, 0, 0, 0), {-20, -110}, 2));
        frames[3]->texts->push_back(Words("Et puis...", "Permanent_Marker", 24, QColor(250, 240, 200), QColor(200, 60, 30),
                                          {0, 40}, 0, true));
        frames[4]->texts->push_back(Words("Fin", "Rubik", 40, QColor(40, 60, 160), QColor(0, 0, 0, 0), {-40, 120}, 1));
        return page;
    }
};

// The rig's pictures of a fixed page equal the stored references, at one pixel per page unit
// and as a thumbnail.
TEST_F(ReferencePictureTest, PageMatchesItsStoredReferences)
{
    auto page = FixedPage();
    const QImage native = rig->GetPageTexture(*page, kNative);
    ASSERT_EQ(native.size(), QSize(650, 800));
    KeepScreenshot(native, QStringLiteral("vexo-rig-page.png"));
    ExpectMatchesReference(native, QStringLiteral("page-native.png"));

    const std::vector<QImage> thumb = rig->GetPageTextures(*page, Quality::THUMBNAIL, ExportManager::MaxSliceHeight, false);
    ASSERT_EQ(thumb.size(), 1u);
    KeepScreenshot(thumb[0], QStringLiteral("vexo-rig-thumbnail.png"));
    ExpectMatchesReference(thumb[0], QStringLiteral("page-thumbnail.png"));

    const QImage framed = rig->ExportCaseByID(*page, (*page->frames)[2]->nodeId);
    KeepScreenshot(framed, QStringLiteral("vexo-rig-case.png"));
    ExpectMatchesReference(framed, QStringLiteral("case-2.png"));
}

// The editor's view at zoom 1 shows exactly what the rig draws of the same page.
TEST_F(ReferencePictureTest, EditorViewAtZoomOneMatchesTheRig)
{
    auto page = FixedPage();
    editor->SelectPage(page);
    Editor::Disposition::EditorView view;
    editor->SetView(&view);
    // 40 units of background each side: a view 730 wide holds the page at whole pixels.
    view.resize(730 + 2, 880);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.show();
    editor->UpdateZoomStatus(1);
    view.ScrollToTop();
    QApplication::processEvents();
    ASSERT_EQ(view.ZoomValue(), 1.f);

    const QRectF area = editor->Renderer()->PageItem()->sceneBoundingRect();
    const QPointF origin = view.mapFromScene(area.topLeft());
    const QRect inView(origin.toPoint(), QSize(650, 800));
    ASSERT_EQ(origin, QPointF(inView.topLeft())) << "the page lies at whole pixels";
    const QImage grabbed = view.viewport()->grab().toImage().copy(inView);
    KeepScreenshot(view.viewport()->grab().toImage(), QStringLiteral("vexo-editor-zoom1.png"));

    const QImage drawn = rig->GetPageTexture(*page, kNative);
    ASSERT_EQ(grabbed.size(), drawn.size());
    // The watermark is the rig's alone.
    const QImage mark(Platform::DataFolder::PackagedDataPath() + QStringLiteral("/export/watermark-FR.png"));
    const QSize stamp(mark.width() / 4 + 1, mark.height() / 4 + 1);
    const QRect watermark(QPoint(650 - stamp.width(), 800 - stamp.height()), stamp);
    const Difference d = Compare(grabbed, drawn, 12, watermark);
    if (d.pixels > 0)
        WriteSideBySide(QStringLiteral("editor-vs-rig.png"), grabbed, drawn);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    editor->SetView(nullptr);
}

} // namespace
} // namespace VEXO::Testing

#include "export/ExternalTool.h"

namespace VEXO::Testing {
namespace {

// A real peer reads what the rig writes: Pillow decodes the rig's PNG of the fixed page into
// exactly the pixels the rig drew.
TEST_F(ReferencePictureTest, PillowReadsTheRigsPngsPixelForPixel)
{
    auto page = FixedPage();
    QTemporaryDir dir;
    const QImage drawn = rig->GetPageTexture(*page, Quality::MEDIUM);
    QByteArray bytes;
    ASSERT_TRUE(ExportManager::EncodePng(drawn, bytes));
    QFile png(dir.filePath("page.png"));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(bytes);
    png.close();
    const QString script = QStringLiteral(
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "print(im.format, im.mode, im.size[0], im.size[1])\n"
        "open(sys.argv[2], 'wb').write(im.convert('RGB').tobytes())\n");
    const ToolRun run = RunTool(QStringLiteral("/usr/bin/python3"), {"-c", script, png.fileName(), dir.filePath("raw")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("PNG RGB 1300 1600"));
    QFile raw(dir.filePath("raw"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray pixels = raw.readAll();
    const QImage rgb = drawn.convertToFormat(QImage::Format_RGB888);
    QByteArray expected;
    for (int y = 0; y < rgb.height(); ++y)
        expected.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    EXPECT_TRUE(pixels == expected) << "pixels differ";
}

} // namespace
} // namespace VEXO::Testing
