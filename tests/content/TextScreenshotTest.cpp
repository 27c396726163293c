#include "content/TextFixture.h"

#include "support/Screenshot.h"

#include <QGraphicsView>
#include <QTemporaryDir>

namespace VEXO::Testing {
namespace {

// A part of the editor's scene (the whole page by default) drawn into a picture `height`
// pixels high; `toImage` maps scene points.
QImage DrawPage(PageRenderer& renderer, int height, QTransform* toImage = nullptr, QRectF area = {})
{
    if (area.isEmpty())
        area = renderer.PageItem()->sceneBoundingRect();
    QImage shot(int(height * area.width() / area.height()), height, QImage::Format_ARGB32);
    shot.fill(QColor(235, 235, 240));
    QPainter painter(&shot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.Scene()->render(&painter, QRectF(QPointF(), shot.size()), area, Qt::IgnoreAspectRatio);
    painter.end();
    if (toImage)
        *toImage = QTransform::fromScale(shot.width() / area.width(), shot.height() / area.height())
                       .translate(-area.left(), -area.top());
    return shot;
}

// Pixels darker than `limit` in `r` (image coordinates).
int Ink(const QImage& shot, const QRect& r, int limit = 110)
{
    int n = 0;
    const QRect in = r & shot.rect();
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            n += qGray(shot.pixel(x, y)) < limit;
    return n;
}

void Keep(const QImage& shot, const QString& name)
{
    if (KeepScreenshot(shot, name).isEmpty()) {
        static QTemporaryDir dir;
        shot.save(dir.filePath(name));
    }
}

// Every face draws the French sample in its own panel: ink where the words are.
TEST_F(TextTest, ScreenshotOfTheTenFaces)
{
    editor->SelectPage(EditorWorkspace::RowsPage({2, 2, 2, 2, 2}));
    ASSERT_EQ(editor->Renderer()->Cases().size(), 10u);
    for (int i = 0; i < TextFonts::Count; ++i) {
        auto record = std::make_shared<TextData>();
        record->font = TextFonts::MemberName(i);
        record->fontSize = 22;
        record->text = TextFonts::Family(i) + QStringLiteral("\nBonjour « é » ça va ?");
        Panel(i)->Content()->AddText(record, Panel(i)->ContentRect().center(), {Panel(i)->ContentRect().width() - 10, 70});
    }
    QTransform toImage;
    const QImage shot = DrawPage(*editor->Renderer(), 1100, &toImage);
    Keep(shot, QStringLiteral("texts-ten-faces.png"));
    for (int i = 0; i < TextFonts::Count; ++i) {
        TextItem* text = TextOf(i, 0);
        const QRect words = toImage.mapRect(text->mapRectToScene(text->DrawnTextRect())).toAlignedRect();
        EXPECT_GT(Ink(shot, words), 150) << TextFonts::MemberName(i).toStdString();
    }
}

// A bubble's two texts are drawn inside their own areas of the picture.
TEST_F(TextTest, ScreenshotOfABubbleWithItsTexts)
{
    const QUuid bubbleId = AddBubble();
    OpenRow(1, [](auto&) {});
    WCase* panel = Panel(0);
    auto record = std::make_shared<Serialization::AssetData>();
    record->sourceId = bubbleId;
    AssetItem* bubble = panel->Content()->AddAsset(record, panel->ContentRect().center());
    // The style new texts take is that of the text left last: here a smaller one.
    TextData style;
    style.fontSize = 13;
    TextItem::SetPreset(style);
    const auto areas = *store->FindLocalAsset(bubbleId)->bubbleData->fields;
    const auto texts = panel->Content()->AddBubbleTexts(bubble, areas);
    ASSERT_EQ(texts.size(), 2u);
    texts[0]->Field()->setPlainText(QStringLiteral("Salut ! « Ça » va ?"));
    texts[1]->Field()->setPlainText(QStringLiteral("Très bien, été comme hiver."));
    texts[1]->ChangeFont(TextFonts::Bangers);
    Step();
    QTransform toImage;
    const QRectF around = bubble->sceneBoundingRect();
    const QImage shot = DrawPage(*editor->Renderer(), 600, &toImage, around.adjusted(-20, -20, 20, 20));
    Keep(shot, QStringLiteral("texts-bubble.png"));
    const QRectF pictureBox = toImage.mapRect(bubble->sceneBoundingRect());
    int inside = 0;
    for (TextItem* t : texts) {
        const QRectF area = toImage.mapRect(t->sceneBoundingRect());
        const QRectF words = toImage.mapRect(t->mapRectToScene(t->DrawnTextRect()));
        EXPECT_TRUE(pictureBox.contains(area));
        // The lines fill the area's width and are centred on it; they stay on the picture.
        EXPECT_TRUE(area.contains(words.center())) << t->Text().toStdString();
        EXPECT_LE(words.width(), area.width() + 1) << t->Text().toStdString();
        EXPECT_TRUE(pictureBox.contains(words)) << t->Text().toStdString();
        inside += Ink(shot, area.toAlignedRect());
    }
    EXPECT_GT(inside, 300);
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// An empty text shows its placeholder in the editor's view only; a page drawn off screen
// (thumbnails, exports) shows nothing there.
TEST_F(TextTest, PlaceholderOnlyInTheEditorsView)
{
    OpenRow(1, [&](auto& frames) {
        auto empty = Words("");
        empty->fontSize = 30;
        empty->transform->dimension = std::make_shared<Serialization::Vector2Data>(300.f, 80.f);
        frames[0]->texts->push_back(empty);
    });
    TextItem* text = TextOf(0, 0);
    QTransform toImage;
    const QImage offscreen = DrawPage(*editor->Renderer(), 800, &toImage);
    const QRect box = toImage.mapRect(text->sceneBoundingRect()).toAlignedRect();
    EXPECT_EQ(Ink(offscreen, box, 200), 0);

    QGraphicsView view(editor->Renderer()->Scene());
    view.resize(900, 900);
    view.fitInView(editor->Renderer()->PageItem(), Qt::KeepAspectRatio);
    const QImage shown = view.viewport()->grab().toImage();
    const QRect inView = view.mapFromScene(text->sceneBoundingRect()).boundingRect();
    EXPECT_GT(Ink(shown, inView, 200), 50);
}

} // namespace
} // namespace VEXO::Testing
