#include "content/ContentFixture.h"

#include "support/Screenshot.h"

#include <QGraphicsScene>
#include <QPainter>

namespace VEXO::Testing {
namespace {

// The page as another renderer (the export's) draws it off screen: pictures bigger than their
// panels and pushed over their edges stay inside them; gutters and margins keep the page colour.
TEST_F(ContentTest, PicturesAreClippedToTheirPanelsAndGuttersStayIntact)
{
    const QUuid wide = AddPicture({600, 300});
    const QUuid tall = AddPicture({200, 500});
    auto page = EditorWorkspace::RowsPage({2, 3}, 20, 12);
    const QSizeF big(420, 260);
    auto& frames = *page->frames;
    frames[0]->assets->push_back(Placed(wide, {-60, 40, 0}, 0, "w0", {1, 1, 1}, 0, big));
    frames[1]->assets->push_back(Placed(tall, {90, -30, 0}, 0, "t1", {-1, 1, 1}, 30, {180, 420}));
    frames[2]->assets->push_back(Placed(wide, {0, 0, 0}, 0, "w2", {1, 1, 1}, 90, big));
    frames[2]->assets->push_back(Placed(tall, {-50, 60, 0}, 1, "t2", {1, 1, 1}, 0, {120, 300}));
    frames[4]->assets->push_back(Placed(wide, {70, -90, 0}, 0, "w4", {1, -1, 1}, -45, big));
    frames[3]->assets->push_back(Placed(wide, {0, 0, 0}, 0, "m3", {-1, 1, 1}, 0, {100, 60}));

    PageRenderer renderer;
    renderer.Hydrate(page, false);
    ASSERT_EQ(renderer.Cases().size(), 5u);
    std::size_t shown = 0;
    for (WCase* c : renderer.Cases())
        shown += c->Content()->AssetList().size();
    ASSERT_EQ(shown, 6u);

    QGraphicsScene* scene = renderer.Scene();
    const QRectF area = renderer.PageItem()->sceneBoundingRect();
    QImage shot(area.size().toSize(), QImage::Format_ARGB32);
    shot.fill(Qt::black);
    {
        QPainter painter(&shot);
        scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    }
    KeepScreenshot(shot, QStringLiteral("vexo-page-pictures-clipped.png"));

    // Every pixel outside the panels (one pixel of smoothing aside) is the page's white.
    std::vector<QRectF> panels;
    for (WCase* c : renderer.Cases())
        panels.push_back(c->sceneBoundingRect().translated(-area.topLeft()).adjusted(-1.5, -1.5, 1.5, 1.5));
    int leaks = 0;
    QPoint firstLeak;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QPointF p(x + 0.5, y + 0.5);
            if (std::any_of(panels.begin(), panels.end(), [&](const QRectF& r) { return r.contains(p); }))
                continue;
            if (shot.pixel(x, y) != qRgb(255, 255, 255) && leaks++ == 0)
                firstLeak = QPoint(x, y);
        }
    EXPECT_EQ(leaks, 0) << "first at " << firstLeak.x() << ", " << firstLeak.y();

    // And inside, the pictures are drawn: the first panel's centre shows the wide picture.
    const QPointF centre = renderer.Cases()[0]->Content()->AssetList()[0]->sceneBoundingRect().center() - area.topLeft();
    const QColor seen = shot.pixelColor(centre.toPoint());
    EXPECT_TRUE(seen == QColor(40, 120, 200) || seen == QColor(220, 60, 30)) << seen.name().toStdString();

    // A mirrored picture shows its right half (blue) on the left, upright.
    const QRectF m = renderer.Cases()[3]->Content()->AssetList()[0]->sceneBoundingRect().translated(-area.topLeft());
    EXPECT_EQ(shot.pixelColor(QPointF(m.left() + m.width() / 4, m.center().y()).toPoint()), QColor(40, 120, 200));
    EXPECT_EQ(shot.pixelColor(QPointF(m.right() - m.width() / 4, m.center().y()).toPoint()), QColor(220, 60, 30));
}

} // namespace
} // namespace VEXO::Testing
