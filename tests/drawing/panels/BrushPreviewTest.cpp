/*
 * Exercises the overlay that draws the tool outline and the zone preview over a canvas, and the
 * cursor the viewport takes for each tool. The fixture stacks a canvas and the overlay in one
 * viewport; tests pick a tool, hand the overlay a picture-to-viewport mapping, then move the
 * pointer or send enter and leave events. Outline and zone depend on that mapping and its zoom,
 * while the cursor changes only as the pointer enters or leaves. Further tests cover the cursor
 * pictures, the area repainted by a move, and an overlay that outlives its preview.
 */
#include "drawing/panels/BrushPreviewLayout.h"
#include "drawing/panels/BrushPreviewOverlay.h"
#include "drawing/panels/CursorZone.h"
#include "drawing/panels/ToolCursor.h"

#include "PanelFixture.h"
#include "support/Screenshot.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Drawings;
using Outline = ToolPreview::Outline;
using Cursor = ToolPreview::Cursor;

namespace {

// A picture of w x h pixels drawn at `zoom` with its top-left corner at `origin` (viewport).
BrushPreviewLayout::PictureToViewport Placed(QPointF origin, double zoom, int height)
{
    // Picture y grows upwards and viewport y downwards, hence height - y. With origin (10, 20),
    // zoom 2 and height 30, picture point (0, 0) lands at (10, 80) and (0, 30) at (10, 20). The
    // lambda copies its inputs, so it stays valid after Placed returns.
    return [=](QPointF p) { return origin + QPointF(p.x() * zoom, (height - p.y()) * zoom); };
}

// Records the mouse reaching the canvas under the overlay.
class CanvasStandIn : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // Counts a press only when Qt delivers it to this widget, so an overlay that took the press
    // would leave the count at 0.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Builds the viewport, canvas and overlay on top of PanelTest's root, preview and properties. The
// widgets belong to their Qt parents, so the raw pointers below own nothing and need no deletion
// in a TearDown.
class BrushOverlayTest : public Testing::PanelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because root is used as a parent right after it.
        PanelTest::SetUp();
        viewport = new QWidget(root.get());
        viewport->setGeometry(100, 50, 800, 600);
        // Created before the overlay: Qt stacks siblings in creation order, so the overlay starts
        // out above the canvas.
        canvas = new CanvasStandIn(viewport);
        canvas->setGeometry(0, 0, 800, 600);
        overlay = new BrushPreviewOverlay(preview, properties, viewport);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    QWidget* viewport = nullptr;
    CanvasStandIn* canvas = nullptr;
    BrushPreviewOverlay* overlay = nullptr;
};

} // namespace

// What outline follows the pointer for each tool, at brush size 20 and zoom 2.
TEST_F(BrushOverlayTest, OutlinePerToolAtTheZoom)
{
    // Sizes are brush size times zoom: 20 x 2 = 40 for the round tools, and (20 / 10) x 2 = 4 for
    // the narrow side of the rectangle.
    const struct {
        void (DrawProperties::*select)();
        Outline shape;
        QSizeF size; // viewport pixels
    } cases[] = {
        {&DrawProperties::SelectRoundTool, Outline::Sphere, {40, 40}},
        {&DrawProperties::SelectEraser, Outline::Sphere, {40, 40}},
        {&DrawProperties::SelectBizeauTool, Outline::Rect, {4, 40}}, // 20 / ratio 10 wide
        {&DrawProperties::SelectSpray, Outline::None, {}},
        {&DrawProperties::SelectMagicWand, Outline::None, {}},
        {&DrawProperties::SelectPaintBucket, Outline::None, {}},
        {&DrawProperties::SelectEyeDrop, Outline::None, {}},
        {&DrawProperties::SelectNone, Outline::None, {}},
    };
    properties.SelectSize(20.f);
    overlay->SetPictureToViewport(Placed({0, 0}, 2.0, 300), 2.0);
    const QPointF at(300, 200);
    for (const auto& c : cases) {
        // The rows share one properties object, so each starts from no tool instead of the
        // previous row's.
        properties.SelectNone();
        (properties.*c.select)();
        // With no pointer position there is no outline, whatever the tool.
        EXPECT_EQ(BrushPreviewLayout::OutlineAt(preview, std::nullopt, 2.0).has_value(), false);
        const auto outline = BrushPreviewLayout::OutlineAt(preview, at, 2.0);
        // The same position goes through the widget, whose outline must match the one the layout
        // function computed on its own.
        overlay->PointerMoved(at);
        if (c.shape == Outline::None) {
            EXPECT_FALSE(outline.has_value());
            EXPECT_FALSE(overlay->ShownOutline().has_value());
            continue;
        }
        ASSERT_TRUE(outline.has_value());
        EXPECT_EQ(outline->shape, c.shape);
        EXPECT_EQ(outline->rect.size(), c.size);
        EXPECT_EQ(outline->rect.center(), at);
        ASSERT_TRUE(overlay->ShownOutline().has_value());
        EXPECT_EQ(overlay->ShownOutline()->rect, outline->rect);
    }
}

TEST_F(BrushOverlayTest, FollowsThePointerOverTheCanvasAndLetsItThrough)
{
    properties.SelectRoundTool();
    properties.SelectSize(10.f);
    overlay->SetPictureToViewport(Placed({0, 0}, 1.5, 400), 1.5);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(overlay->geometry(), viewport->rect());

    // The move goes to the canvas, yet the overlay has to learn of it. The canvas sits at the
    // viewport's origin, so both use the same coordinates.
    QTest::mouseMove(canvas, QPoint(120, 80));
    ASSERT_TRUE(overlay->Pointer().has_value());
    EXPECT_EQ(*overlay->Pointer(), QPointF(120, 80));
    ASSERT_TRUE(overlay->ShownOutline().has_value());
    // Size 10 at zoom 1.5 gives a 15 pixel square, and centring it on (120, 80) takes 7.5 off each
    // coordinate.
    EXPECT_EQ(overlay->ShownOutline()->rect, QRectF(112.5, 72.5, 15, 15));

    // Through the window, as the platform delivers it: Qt picks the widget under the point.
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, viewport->mapTo(root.get(), QPoint(200, 200)));
    EXPECT_EQ(canvas->presses, 1) << "the overlay never takes the pointer";
    EXPECT_EQ(*overlay->Pointer(), QPointF(200, 200));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_FALSE(overlay->Pointer().has_value());
    EXPECT_FALSE(overlay->ShownOutline().has_value());

    // It stays above a canvas the screen adds later and follows the viewport's size.
    auto* later = new QWidget(viewport);
    later->show();
    // Qt keeps a widget's children in stacking order, so a higher index means nearer the top.
    EXPECT_GT(viewport->children().indexOf(overlay), viewport->children().indexOf(later));
    viewport->resize(640, 480);
    EXPECT_EQ(overlay->geometry(), viewport->rect());
}

TEST_F(BrushOverlayTest, ZonePreviewLiesOverThePictureOnlyWhileShown)
{
    const int w = 40, h = 30;
    overlay->SetPictureToViewport(Placed({10, 20}, 2.0, h), 2.0);
    // 40 x 30 pixels at zoom 2 cover 80 x 60 in the viewport, and the flipped y axis must still
    // yield a rectangle with its top-left at the origin.
    EXPECT_EQ(BrushPreviewLayout::PictureRect(Placed({10, 20}, 2.0, h), QSize(w, h)), QRectF(10, 20, 80, 60));

    preview.SetZonePreview(QVector2D(w, h), {QVector2D(0, 0)}, {QVector2D(1, 0)});
    EXPECT_FALSE(overlay->ShownZone().has_value()) << "drawn, not shown";
    preview.DisplayZone();
    ASSERT_TRUE(overlay->ShownZone().has_value());
    EXPECT_EQ(*overlay->ShownZone(), QRectF(10, 20, 80, 60));

    // The bottom-left picture pixel (0, 0) shows at the bottom-left of the picture on screen.
    const QImage shot = overlay->grab().toImage();
    // At zoom 2 picture pixel (0, 0) covers x 10 to 11 and y 78 to 79, so (11, 79) falls inside
    // it. Its neighbour (1, 0) covers x 12 to 13, which is why the next sample is at x = 13.
    const QColor corner = shot.pixelColor(11, 20 + 60 - 1);
    EXPECT_EQ(corner.rgb(), Themed(UI::ColorManager::MAIN).rgb());
    const QColor next = shot.pixelColor(13, 20 + 60 - 1);
    // Pixels of the second list are half-transparent red, so the channels are bounded rather than
    // matched exactly.
    EXPECT_GT(next.red(), 200);
    EXPECT_LT(next.green(), 60);

    overlay->SetPictureToViewport(Placed({0, 0}, 1.0, h), 1.0);
    EXPECT_EQ(*overlay->ShownZone(), QRectF(0, 0, 40, 30)) << "a new zoom moves it";
    preview.HideZone();
    EXPECT_FALSE(overlay->ShownZone().has_value());
}

// The cursor each tool takes when the pointer enters the canvas, and the default one on leaving.
TEST_F(BrushOverlayTest, CursorPerToolOnEnteringTheCanvas)
{
    const struct {
        void (DrawProperties::*select)();
        Cursor cursor;
    } cases[] = {
        {&DrawProperties::SelectNone, Cursor::Default},
        {&DrawProperties::SelectSpray, Cursor::Hidden},
        {&DrawProperties::SelectRoundTool, Cursor::Hidden},
        {&DrawProperties::SelectEraser, Cursor::Hidden},
        {&DrawProperties::SelectBizeauTool, Cursor::Hidden},
        {&DrawProperties::SelectMagicWand, Cursor::MagicWand},
        {&DrawProperties::SelectPaintBucket, Cursor::PaintBucket},
        {&DrawProperties::SelectEyeDrop, Cursor::EyeDropper},
    };
    for (const auto& c : cases) {
        properties.SelectNone();
        (properties.*c.select)();
        // Enter and leave are sent to the viewport, the widget whose cursor is changed, not to the
        // overlay.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(viewport, &enter);
        EXPECT_EQ(preview.CurrentCursor(), c.cursor);
        switch (c.cursor) {
        // Without WA_SetCursor a widget has no cursor of its own and shows its parent's, so the
        // default means unset rather than an arrow set explicitly.
        case Cursor::Default: EXPECT_FALSE(viewport->testAttribute(Qt::WA_SetCursor)); break;
        case Cursor::Hidden: EXPECT_EQ(viewport->cursor().shape(), Qt::BlankCursor); break;
        default:
            EXPECT_EQ(viewport->cursor().shape(), Qt::BitmapCursor);
            EXPECT_EQ(viewport->cursor().hotSpot(), QPoint(0, 0));
            EXPECT_FALSE(viewport->cursor().pixmap().isNull());
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport, &leave);
        EXPECT_FALSE(viewport->testAttribute(Qt::WA_SetCursor)) << "reset on leaving";
    }
}

TEST_F(BrushOverlayTest, AToolChangeReachesTheCursorOnTheNextEntry)
{
    properties.SelectRoundTool();
    // Drives the cursor zone directly, without events. Changing the tool between entries leaves
    // the blank cursor alone; it takes an exit and a new entry to bring the dropper's picture.
    overlay->Zone()->PointerEnter();
    EXPECT_EQ(viewport->cursor().shape(), Qt::BlankCursor);
    properties.SelectEyeDrop();
    EXPECT_EQ(viewport->cursor().shape(), Qt::BlankCursor);
    overlay->Zone()->PointerExit();
    overlay->Zone()->PointerEnter();
    EXPECT_EQ(viewport->cursor().shape(), Qt::BitmapCursor);
}

TEST(ToolCursorPictures, ToolCursorsArePaintedWithTheirTipAtTheHotSpot)
{
    for (Cursor c : {Cursor::MagicWand, Cursor::PaintBucket, Cursor::EyeDropper}) {
        const QImage picture = ToolCursor::Picture(c).toImage();
        ASSERT_EQ(picture.size(), QSize(32, 32));
        // Something is drawn within a few pixels of the hot spot.
        int nearTip = 0;
        // Counts the non-transparent pixels in the 5 x 5 corner at (0, 0), the hot spot these
        // cursors use.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                nearTip += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(nearTip, 0) << int(c);
    }
    EXPECT_TRUE(ToolCursor::Picture(Cursor::Default).isNull());
    EXPECT_FALSE(ToolCursor::For(Cursor::Default).has_value());

    // The three cursors four times enlarged on a dark and a light ground, for a person to look at.
    QImage sheet(3 * 128, 2 * 128, QImage::Format_ARGB32);
    QPainter p(&sheet);
    // The two fills cover the whole sheet, which matters because a new QImage starts with
    // undefined pixels.
    p.fillRect(0, 0, sheet.width(), 128, QColor(0x30, 0x30, 0x30));
    p.fillRect(0, 128, sheet.width(), 128, QColor(0xcf, 0xe8, 0xff));
    int column = 0;
    for (Cursor c : {Cursor::MagicWand, Cursor::PaintBucket, Cursor::EyeDropper}) {
        for (int row = 0; row < 2; ++row)
            p.drawPixmap(QRect(column * 128, row * 128, 128, 128), ToolCursor::Picture(c));
        ++column;
    }
    // The painter has to finish before the sheet is read for saving.
    p.end();
    Testing::KeepScreenshot(sheet, QStringLiteral("drawpanel_cursors.png"));
}

// A pointer move repaints the outline's old and new places, never the whole viewport.
TEST_F(BrushOverlayTest, APointerMoveRepaintsOnlyAroundTheOutline)
{
    // Gathers the regions of the paint events it sees. Returning false lets each event go on to
    // the overlay, which still paints.
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } spy;
    properties.SelectRoundTool();
    properties.SelectSize(20.f);
    overlay->SetPictureToViewport(Placed({0, 0}, 1.0, 600), 1.0);
    overlay->PointerMoved(QPointF(100, 100));
    QCoreApplication::processEvents();
    // Installed after the first move has been painted, so only the second move's repaint is
    // recorded.
    overlay->installEventFilter(&spy);
    overlay->PointerMoved(QPointF(130, 110));
    QCoreApplication::processEvents();
    ASSERT_FALSE(spy.painted.isEmpty());
    const QRect bounds = spy.painted.boundingRect();
    // The size 20 outline goes from 90..110 in both axes to 120..140 by 100..120. Together they
    // span 90..140 by 90..120, and the allowed rectangle adds 4 pixels on each side.
    EXPECT_TRUE(QRect(86, 86, 58, 38).contains(bounds)) << bounds.x() << "," << bounds.y() << " " << bounds.width()
                                                        << "x" << bounds.height();
    EXPECT_LT(spy.painted.boundingRect().width() * spy.painted.boundingRect().height(), 800 * 600 / 50);
}

// A screen may destroy its brush preview before the widgets over its canvas.
TEST(BrushOverlayLifetime, OutlivingThePreviewIsHarmless)
{
    auto props = std::make_unique<DrawProperties>();
    auto preview = std::make_unique<ToolPreview>();
    preview->Start(props.get(), Color::Black(), Color::Clear());
    QWidget viewport;
    viewport.resize(200, 200);
    // The viewport owns the overlay and is declared after props, so both widgets are gone before
    // props is destroyed.
    auto* overlay = new BrushPreviewOverlay(*preview, *props, &viewport);
    props->SelectRoundTool();
    // From here the overlay was built on a preview that no longer exists; a move, an enter, a
    // leave and a paint must all cope with that.
    preview.reset();
    overlay->PointerMoved(QPointF(20, 20));
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(&viewport, &enter);
    QCoreApplication::sendEvent(&viewport, &leave);
    // Grabbing renders the widget, so the painting path runs without the preview as well.
    overlay->grab();
    EXPECT_FALSE(viewport.testAttribute(Qt::WA_SetCursor));
}
