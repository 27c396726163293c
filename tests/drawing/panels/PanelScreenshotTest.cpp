/*
 * Draws the tool column, brush outlines and the bucket's pending fill, and saves each stage as a
 * PNG once per language. Clicks on the panel change the fixture's shared tool state; the overlay
 * works from that state and the brush preview, and is given the view's picture-to-viewport mapping
 * before the pointer moves. The assertions cover the selected tool, the saved column pictures and
 * the presence of an outline and a zone, while the look itself is left to a person.
 */
#include "drawing/panels/BrushPreviewOverlay.h"
#include "drawing/panels/ConfirmWandPanel.h"
#include "drawing/panels/DrawToolPanel.h"
#include "drawing/panels/ToolSlider.h"
#include "drawing/panels/ToolToggle.h"

#include "PanelFixture.h"
#include "core/TexturePixels.h"

#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Drawings;
using Tool = DrawProperties::DrawTool;

namespace {

// A picture to draw over: a sky, a hill and a sun, shown at `zoom` in the viewport.
class PictureView : public QWidget {
public:
    PictureView(QImage picture, double zoom, QWidget* parent) : QWidget(parent), picture_(std::move(picture)), zoom_(zoom) {}
    QPointF Origin() const { return {40, 30}; }
    // Flips y, because picture points count from the bottom while widget points count from the
    // top. With a height of 260, zoom 2 and the origin at (40, 30), picture point (0, 260) lands
    // on (40, 30) and (0, 0) on (40, 550). The values are captured by copy, so a mapping taken
    // earlier does not follow a later change of picture or zoom.
    BrushPreviewLayout::PictureToViewport Map() const
    {
        const QPointF o = Origin();
        const double z = zoom_;
        const int h = picture_.height();
        return [=](QPointF p) { return o + QPointF(p.x() * z, (h - p.y()) * z); };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xe9, 0xe9, 0xee));
        // Uses the same origin and zoom as Map; if the two differ, outlines no longer sit on the
        // pixels they belong to.
        p.drawImage(QRectF(Origin(), QSizeF(picture_.size()) * zoom_), picture_);
    }

private:
    QImage picture_;
    double zoom_;
};

QImage Landscape()
{
    QImage picture(360, 260, QImage::Format_ARGB32);
    picture.fill(QColor(0xcf, 0xe8, 0xff));
    QPainter p(&picture);
    // Hard edges keep sky pixels at the exact fill colour, which the test later compares for
    // equality; blended edge pixels would drop out of the region.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6c, 0xb8, 0x5a));
    p.drawEllipse(QRectF(-80, 150, 520, 260));
    p.setBrush(QColor(0xf7, 0xd3, 0x3c));
    p.drawEllipse(QRectF(250, 30, 70, 70));
    p.setPen(QPen(QColor(0x27, 0x35, 0x6a), 4));
    p.drawLine(60, 120, 150, 90);
    return picture;
}

class PanelScreenshotTest : public Testing::PanelTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

// The tool column for every tool, then a brush outline and a fill preview over a picture, in the
// language of the run. Saved for a person to look at.
TEST_P(PanelScreenshotTest, PanelForEachToolAndBrushOverAPicture)
{
    const QString language = QString::fromLatin1(GetParam());
    LoadLanguage(QStringLiteral("content-") + language);
    root->resize(1100, 700);
    QPalette ground = root->palette();
    ground.setColor(QPalette::Window, Qt::white);
    root->setPalette(ground);
    root->setAutoFillBackground(true);
    auto* panel = new DrawToolPanel(properties, root.get());
    panel->setGeometry(0, 0, DrawToolPanel::PanelWidth, 700);
    const double zoom = 2.0;
    auto* viewport = new PictureView(Landscape(), zoom, root.get());
    viewport->setGeometry(DrawToolPanel::PanelWidth, 0, 1100 - DrawToolPanel::PanelWidth, 700);
    auto* overlay = new BrushPreviewOverlay(preview, properties, viewport);
    overlay->SetPictureToViewport(viewport->Map(), zoom);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));

    const struct {
        Tool tool;
        const char* name;
    } tools[] = {{Tool::None, "none"},       {Tool::Pen, "pen"},           {Tool::Biseau, "bevel"},
                 {Tool::Eraser, "eraser"},   {Tool::Spray, "spray"},       {Tool::MagicWand, "wand"},
                 {Tool::PaintBucket, "bucket"}, {Tool::EyeDropper, "dropper"}};
    for (const auto& t : tools) {
        // None gets no click: it comes first, while the column is still untouched.
        if (t.tool != Tool::None && properties.Tool() != t.tool)
            QTest::mouseClick(panel->Toggle(t.tool), Qt::LeftButton);
        ASSERT_EQ(properties.Tool(), t.tool);
        const QString path = SaveShot(*panel, QStringLiteral("drawpanel_%1_%2.png").arg(QLatin1String(t.name), language));
        // SaveShot does not report a failed write, so the file is read back.
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }

    // The pen at size 24 over the hill, then the bucket's pending fill of the sky.
    QTest::mouseClick(panel->Toggle(Tool::Pen), Qt::LeftButton);
    panel->SizeSlider()->Slider()->setValue(24);
    // At zoom 2 this is picture column (420 - 40) / 2 = 190 and row (400 - 30) / 2 = 185 from the
    // top, which is on the hill.
    QTest::mouseMove(viewport, QPoint(420, 400));
    ASSERT_TRUE(overlay->ShownOutline().has_value());
    SaveShot(*root, QStringLiteral("drawpanel_brush_pen_%1.png").arg(language));

    QTest::mouseClick(panel->Toggle(Tool::Biseau), Qt::LeftButton);
    QTest::mouseMove(viewport, QPoint(440, 380));
    SaveShot(*root, QStringLiteral("drawpanel_brush_bevel_%1.png").arg(language));

    QTest::mouseClick(panel->Toggle(Tool::PaintBucket), Qt::LeftButton);
    const QImage picture = Landscape();
    std::vector<QVector2D> border, core;
    // The sky region as the bucket would report it: its edge as border, the rest as core.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Coordinates outside the picture count as not sky, so sky pixels on the picture's rim
            // become border. The bounds are tested first to keep GetPixel within the picture.
            const auto sky = [&](int px, int py) {
                return px >= 0 && py >= 0 && px < picture.width() && py < picture.height() &&
                       TexturePixels::GetPixel(picture, px, py) == QColor(0xcf, 0xe8, 0xff).rgba();
            };
            if (!sky(x, y))
                continue;
            const bool edge = !sky(x - 1, y) || !sky(x + 1, y) || !sky(x, y - 1) || !sky(x, y + 1);
            (edge ? border : core).emplace_back(float(x), float(y));
        }
    preview.SetZonePreview(QVector2D(picture.width(), picture.height()), border, core);
    preview.DisplayZone();
    panel->WandPanel().EnableConfirmation(true);
    ASSERT_TRUE(overlay->ShownZone().has_value());
    SaveShot(*root, QStringLiteral("drawpanel_bucket_preview_%1.png").arg(language));
    panel->WandPanel().Hide();
    SaveShot(*panel, QStringLiteral("drawpanel_bucket_reduced_%1.png").arg(language));
    panel->WandPanel().Show();

    // The picker open over the column.
    QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("ColorPickerDraw")), Qt::LeftButton);
    SaveShot(*panel, QStringLiteral("drawpanel_picker_%1.png").arg(language));
}

// Each value selects a language table and ends the PNG names, so the two runs do not overwrite
// each other's pictures.
INSTANTIATE_TEST_SUITE_P(Languages, PanelScreenshotTest, ::testing::Values("EN", "FR"));
