/*
 * Checks the tool preview without any widget: a fixture fills a brush stamp and starts the preview
 * on it, then the tests change the tool state and read back outline, cursor and preview pictures.
 * The outline follows a tool change at once, while the cursor is settled when the pointer enters.
 */
#include "drawing/ToolPreview.h"

#include "RasterFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace VEXO::Drawings;
using namespace VEXO::Testing;
using Outline = ToolPreview::Outline;
using Cursor = ToolPreview::Cursor;

namespace {

const Color Main{0.2f, 0.4f, 0.8f, 1.f};
const Color Inside{1.f, 1.f, 1.f, 0.f};

// properties is declared before preview and so destroyed after it: the preview gets its address in
// Start and follows later changes to it.
struct Started {
    DrawProperties properties;
    ToolPreview preview;
    Started()
    {
        // An opaque 3 x 3 block inside a transparent one-pixel margin: (2, 2) is interior, (1, 1)
        // lies on the block's edge and (0, 0) is outside it.
        QImage stamp = Picture(5, 5, 0u);
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 3; ++x)
                SetPx(stamp, x, y, 0xff000000u);
        properties.SetDrawTexture(stamp);
        preview.Start(&properties, Main, Inside);
    }
};

} // namespace

TEST(ToolPreview, OutlineAndCursorFollowTheTool)
{
    struct Case {
        void (DrawProperties::*select)();
        Outline outline;
        Cursor cursor;
    } cases[] = {
        {&DrawProperties::SelectRoundTool, Outline::Sphere, Cursor::Hidden},
        {&DrawProperties::SelectEraser, Outline::Sphere, Cursor::Hidden},
        {&DrawProperties::SelectBizeauTool, Outline::Rect, Cursor::Hidden},
        {&DrawProperties::SelectSpray, Outline::None, Cursor::Hidden},
        {&DrawProperties::SelectMagicWand, Outline::None, Cursor::MagicWand},
        {&DrawProperties::SelectPaintBucket, Outline::None, Cursor::PaintBucket},
        {&DrawProperties::SelectNone, Outline::None, Cursor::Default},
    };
    for (const Case& c : cases) {
        Started s;
        (s.properties.*c.select)();
        EXPECT_EQ(s.preview.ShownOutline(), c.outline);
        EXPECT_EQ(s.preview.CursorEnter(), c.cursor);
        EXPECT_EQ(s.preview.PointerEntered(), c.cursor);
        EXPECT_EQ(s.preview.PointerExited(), Cursor::Default);
    }
}

TEST(ToolPreview, EyeDropperAfterThePenTakesEffectOnTheNextEntry)
{
    Started s;
    s.properties.SelectRoundTool();
    s.preview.PointerEntered();
    s.properties.SelectEyeDrop();
    EXPECT_EQ(s.preview.ShownOutline(), Outline::None);
    // The outline is already gone, but the pen's hidden cursor stays until the pointer enters
    // again.
    EXPECT_EQ(s.preview.CurrentCursor(), Cursor::Hidden);
    EXPECT_EQ(s.preview.PointerEntered(), Cursor::EyeDropper);
}

TEST(ToolPreview, SizesAndSprayOutline)
{
    Started s;
    s.properties.SelectSize(20.f);
    EXPECT_EQ(s.preview.SphereSize(), QSizeF(20, 20));
    // The rectangle's width is a tenth of the brush size: 20 / 10 = 2.
    EXPECT_EQ(s.preview.RectSize(), QSizeF(2, 20));
    const QImage& outline = s.preview.TexturePreview();
    ASSERT_EQ(outline.size(), QSize(5, 5));
    EXPECT_EQ(Px(outline, 2, 2), Inside.ToRgba());
    EXPECT_EQ(Px(outline, 1, 1), Main.ToRgba());
    EXPECT_EQ(qAlpha(Px(outline, 0, 0)), 0);
    LogCapture log;
    // A null picture is logged and refused, so the earlier 5 x 5 outline stays.
    s.preview.SetTexture(QImage());
    EXPECT_TRUE(log.Contains("brush null"));
    EXPECT_EQ(s.preview.TexturePreview().size(), QSize(5, 5));
}

TEST(ToolPreview, ZonePreviewMarksReportedPointsOnly)
{
    Started s;
    // The first list is drawn in the main colour, the second in half-transparent red. In a 4 x 3
    // picture x ends at 3 and y at 2, so two of these four points fit.
    s.preview.SetZonePreview(QVector2D(4, 3), {QVector2D(0, 0), QVector2D(4, 0), QVector2D(1, 3)}, {QVector2D(2, 1)});
    const QImage& zone = s.preview.ZonePreview();
    ASSERT_EQ(zone.size(), QSize(4, 3));
    EXPECT_EQ(Px(zone, 0, 0), Main.ToRgba());
    EXPECT_EQ(Px(zone, 2, 1), qRgba(255, 0, 0, 128));
    // (4, 0) and (1, 3) lie off the picture: nothing there, nothing wrapped onto the next row.
    EXPECT_EQ(Changed(Picture(4, 3, 0u), zone), (PixelSet{{0, 0}, {2, 1}}));
    EXPECT_FALSE(s.preview.ZonePreviewOn());
    s.preview.DisplayZone();
    EXPECT_TRUE(s.preview.ZonePreviewOn());
    s.preview.HideZone();
    EXPECT_FALSE(s.preview.ZonePreviewOn());
}
