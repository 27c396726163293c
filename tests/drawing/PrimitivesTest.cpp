/*
 * Checks the blending, shape, stamp and resize routines of DrawTools against values worked out by
 * hand. A typical test paints on a small plain picture, keeps a copy from before, and compares the
 * set of changed pixels or single colours with a geometric rule. Expected positions count rows
 * from the bottom, because the fixture's pixel access does. Shapes are mostly drawn in opaque red
 * over white with Replace, so a full pixel is pure red and a rim pixel shows its fade in green and
 * blue. Refused input is checked by an empty result, an unchanged picture or a captured log
 * message.
 */
#include "drawing/DrawTools.h"

#include "RasterFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VEXO::Drawings;
using namespace VEXO::Testing;
using DrawType = DrawTools::DrawType;

namespace {

constexpr QRgb White = 0xffffffffu;
constexpr QRgb Red = 0xffff0000u;
const Color RedF{1.f, 0.f, 0.f, 1.f};

// The slack absorbs float rounding in products such as 0.8 * 0.75, while staying far below one
// byte step of about 0.004.
bool Same(const Color& a, const Color& b)
{
    return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f
           && std::abs(a.a - b.a) < 1e-6f;
}

// The rim blend of a red shape over a white pixel at rim factor k.
QRgb RimOverWhite(double k)
{
    // Red is 255 in both colours, so only green and blue move: k = 0 gives pure red, k = 1 white,
    // and k = 0.5 gives 127.5, which lrint takes to the even 128 in the default rounding mode.
    const int gb = int(std::lrint(k * 255.0));
    return qRgba(255, gb, gb, 255);
}

} // namespace

TEST(DrawToolsBlend, ApplyColorFollowsEachRule)
{
    const Color base{0.2f, 0.4f, 0.6f, 0.8f};
    // Erase scales the base alpha by one minus the applied alpha: 0.8 * 0.75 = 0.6. Interpolate
    // mixes rgb by the applied alpha and keeps the larger alpha, so half of red 1 over 0.2 gives
    // 0.6 with alpha still 0.8. An applied alpha of 2 mixes as 1 but is stored as 2, because only
    // the factor is clamped.
    struct Case {
        const char* label;
        Color apply;
        DrawType type;
        Color expected;
    } cases[] = {
        {"erase, full alpha: clear, rgb kept", {0.9f, 0.9f, 0.9f, 1.f}, DrawType::Erase, {0.2f, 0.4f, 0.6f, 0.f}},
        {"erase, quarter alpha", {0.f, 0.f, 0.f, 0.25f}, DrawType::Erase, {0.2f, 0.4f, 0.6f, 0.6f}},
        {"replace", {0.1f, 0.2f, 0.3f, 0.4f}, DrawType::Replace, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"interpolate, alpha 0: base rgb, larger alpha", {1.f, 1.f, 1.f, 0.f}, DrawType::Interpolate, base},
        {"interpolate, half", {1.f, 0.f, 0.6f, 0.5f}, DrawType::Interpolate, {0.6f, 0.2f, 0.6f, 0.8f}},
        {"interpolate, alpha above 1 clamps the factor", {1.f, 1.f, 1.f, 2.f}, DrawType::Interpolate, {1.f, 1.f, 1.f, 2.f}},
        {"none", {1.f, 1.f, 1.f, 1.f}, DrawType::None, base},
    };
    for (const Case& c : cases) {
        Color out;
        DrawTools::ApplyColor(base, c.apply, out, c.type);
        EXPECT_TRUE(Same(out, c.expected)) << c.label << ": " << out.r << " " << out.g << " " << out.b << " " << out.a;
    }
    // The byte overload has to agree with the float rule: white at 128/255 over black gives 128 in
    // each channel. Starting from 0 means an output left unwritten cannot pass.
    QRgb bytes = 0;
    DrawTools::ApplyColor(Color{0.f, 0.f, 0.f, 1.f}, Color{1.f, 1.f, 1.f, 128.f / 255.f}, bytes, DrawType::Interpolate);
    EXPECT_EQ(bytes, qRgba(128, 128, 128, 255));
}

TEST(DrawToolsBlend, BytesSurviveTheFloatTripAndHalvesRoundToEven)
{
    // Blending passes through floats, so a pixel it leaves alone keeps its value only if all 256
    // bytes come back exactly.
    for (int b = 0; b < 256; ++b)
        ASSERT_EQ(Color::ToByte(Color::FromByte(b)), b);
    int halves = 0;
    // Dividing by 255 and multiplying again often misses k + 0.5 in float, and such a value is no
    // longer a tie, so it is skipped. For true ties the even neighbour wins: 0.5 goes to 0, 1.5 to
    // 2 and 2.5 to 2.
    for (int k = 0; k < 255; ++k) {
        const float v = (float(k) + 0.5f) / 255.f;
        if (v * 255.f != float(k) + 0.5f)
            continue;
        ++halves;
        EXPECT_EQ(Color::ToByte(v), k % 2 == 0 ? k : k + 1) << k;
    }
    // Guards against the loop skipping nearly every value and passing without testing the
    // rounding.
    EXPECT_GT(halves, 10);
    // Values outside 0 to 1 saturate; without the clamp they could wrap to an unrelated byte.
    EXPECT_EQ(Color::ToByte(-0.3f), 0);
    EXPECT_EQ(Color::ToByte(1.7f), 255);
}

TEST(DrawToolsBlend, QuadIntersectClipsWithoutRoundingTheOrigin)
{
    // Each box is a corner and a size. From -5 with size 11 a box ends at 6, so its overlap with 0
    // to 10 is 6 wide. The last case overlaps from 18.5 to 20: the width 1.5 becomes 2, while the
    // origin stays 18.5.
    struct Case {
        QVector2D p1, d1, p2, d2;
        bool overlap;
        QVector2D pos, dim;
    } cases[] = {
        {{0, 0}, {2, 2}, {1, 1}, {2, 2}, true, {1, 1}, {1, 1}},
        {{0, 0}, {1, 1}, {1, 0}, {1, 1}, true, {1, 0}, {0, 1}}, // touching counts
        {{0, 0}, {1, 1}, {3, 3}, {1, 1}, false, {0, 0}, {0, 0}},
        {{-5, -5}, {11, 11}, {0, 0}, {10, 10}, true, {0, 0}, {6, 6}},
        {{10.3f, 2}, {3, 1}, {0, 0}, {20, 20}, true, {10.3f, 2}, {3, 1}},
        {{18.5f, 0}, {5, 5}, {0, 0}, {20, 20}, true, {18.5f, 0}, {2, 5}},
    };
    for (const Case& c : cases) {
        // Starting at 9 shows that a miss also writes its outputs, setting both to zero.
        QVector2D pos(9, 9), dim(9, 9);
        EXPECT_EQ(DrawTools::QuadIntersect(c.p1, c.d1, c.p2, c.d2, pos, dim), c.overlap);
        EXPECT_NEAR(pos.x(), c.pos.x(), 1e-5);
        EXPECT_NEAR(pos.y(), c.pos.y(), 1e-5);
        EXPECT_EQ(dim, c.dim);
    }
}

TEST(DrawToolsShapes, DiscAtTheCornerTouchesOnlyItsClippedBox)
{
    // With radius 5 round the corner, pixel (5, 0) lies at distance 5, where the rim has not begun
    // to fade. Pixel (5, 5) lies inside the box at distance 7.07, past the one-pixel rim, and
    // stays white.
    QImage picture = Picture(20, 20, White);
    const QImage before = picture;
    DrawTools::DrawSphere(picture, 5.f, QVector2D(0, 0), RedF, DrawType::Replace, 0.f, true);
    const PixelSet changed = Changed(before, picture);
    for (const auto& [x, y] : changed)
        EXPECT_TRUE(x <= 5 && y <= 5) << x << "," << y;
    EXPECT_TRUE(changed.count({0, 0}) && changed.count({5, 0}) && changed.count({0, 5}));
    EXPECT_EQ(Px(picture, 3, 3), Red);
}

TEST(DrawToolsShapes, DiscRimFadesOverOnePixelInsideItsBox)
{
    for (const bool antiAliased : {true, false}) {
        QImage picture = Picture(30, 30, White);
        const QImage before = picture;
        const QRect block = DrawTools::DrawSphere(picture, 2.f, QVector2D(10, 10), RedF, DrawType::Replace, 0.f, antiAliased);
        // Radius 2 round (10, 10) reaches columns and rows 8 to 12. The returned block is
        // inclusive of both ends, hence a width of 5.
        EXPECT_EQ(block, QRect(8, 8, 5, 5));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool inBlock = x >= 8 && x <= 12 && y >= 8 && y <= 12;
                const double d = std::hypot(x - 10.0, y - 10.0);
                // Pixels nearer than the radius are solid and those up to one pixel further blend
                // by the excess distance. Without antialiasing the strict comparison leaves
                // distance 2 itself white, which is why (12, 10) differs between the two passes.
                QRgb expected = White;
                if (inBlock && d < 2.0)
                    expected = Red;
                else if (inBlock && antiAliased && d - 2.0 <= 1.0)
                    expected = RimOverWhite(std::clamp(d - 2.0, 0.0, 1.0));
                // Pure colours must match exactly; blended ones may be one byte off, since the
                // test computes in double and may round differently.
                EXPECT_TRUE(Near(Px(picture, x, y), expected, expected == Red || expected == White ? 0 : 1))
                    << x << "," << y << " aa " << antiAliased;
            }
        EXPECT_EQ(Px(picture, 13, 10), White); // within 3 of the centre, outside the box
        if (antiAliased) {
            EXPECT_EQ(Px(picture, 12, 10), Red); // distance 2: rim factor 0
            // The box corner is sqrt(8) = 2.83 from the centre, so the factor is 0.83 and green
            // and blue come to about 211.
            EXPECT_TRUE(Near(Px(picture, 12, 12), RimOverWhite(std::sqrt(8.0) - 2.0)));
        } else {
            EXPECT_EQ(Px(picture, 12, 10), White);
        }
    }
}

TEST(DrawToolsShapes, RectangleCoversStrictlyWithinHalfItsSize)
{
    // A pixel counts when its whole coordinate lies less than half the size from the centre. With
    // width 1 at 0.3, column 0 is 0.3 away and drawn, column 1 is 0.7 away and not. With width 2
    // at 10, columns 9 and 11 are exactly 1 away and stay out.
    struct Case {
        const char* label;
        QVector2D size, center;
        PixelSet expected;
    } cases[] = {
        {"W = 1 at the left edge: the column within half a pixel", {1, 4}, {0.3f, 5}, {{0, 4}, {0, 5}, {0, 6}}},
        {"2 x 2 on whole coordinates: one pixel", {2, 2}, {10, 10}, {{10, 10}}},
        {"4 x 2", {4, 2}, {10, 10}, {{9, 10}, {10, 10}, {11, 10}}},
        {"hanging over the top right corner", {4, 4}, {20, 20}, {{19, 19}}},
        {"outside", {4, 4}, {40, 40}, {}},
    };
    for (const Case& c : cases) {
        QImage picture = Picture(20, 20, White);
        const QImage before = picture;
        DrawTools::DrawRectangle(picture, c.size, c.center, RedF, DrawType::Replace, 0.f);
        EXPECT_EQ(Changed(before, picture), c.expected) << c.label;
    }
}

TEST(DrawToolsShapes, BevelTapOfAnySizeLeavesAMark)
{
    // The tap draws (s / ratio, s) from the picture into the stroke layer.
    for (const int size : {1, 2, 3, 5, 9, 10, 11, 64}) {
        // The three points sit off the grid, on a pixel's coordinate and halfway between two,
        // since each rounds to the grid differently.
        for (const QVector2D p : {QVector2D(20.37f, 20.81f), QVector2D(20.f, 20.f), QVector2D(20.5f, 20.5f)}) {
            const QImage source = Picture(100, 100, White);
            // The layer starts as the stroke's red at alpha 0, so a mark shows up through alpha
            // alone.
            QImage layer = Picture(100, 100, qRgba(255, 0, 0, 0));
            const QImage before = layer;
            // Size 1 gives a width of 0.1. No whole column lies within 0.05 of 20.37, so a plain
            // half-size test would select nothing there; the tap must still leave a mark.
            const QVector2D dim(float(size) / 10.f, float(size));
            DrawTools::DrawRectangle(layer, source, dim, p, RedF, DrawType::Replace, 0.f);
            const PixelSet changed = Changed(before, layer);
            EXPECT_FALSE(changed.empty()) << "size " << size;
            for (const auto& [x, y] : changed) {
                // The mark has to stay near the tap: 1.5 pixels beyond half the size leaves room
                // for rounding and for widening a thin tap.
                EXPECT_LE(std::abs(x + 0.5f - p.x()), dim.x() / 2.f + 1.5f) << size;
                EXPECT_LE(std::abs(y + 0.5f - p.y()), dim.y() / 2.f + 1.5f) << size;
            }
        }
    }
}

TEST(DrawToolsShapes, LineFromAPointToItselfIsADiscWithItsRim)
{
    // A line of zero length has no direction to measure against, so it has to fall back to the
    // distance from its point. Width 4 means radius 2.
    QImage picture = Picture(30, 30, White);
    const QImage before = picture;
    DrawTools::DrawLine(picture, QVector2D(10, 10), QVector2D(10, 10), RedF, 4.f, DrawType::Replace, 0.f);
    // Box (8, 8) + 4: the rim beyond it is clipped.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The box ends before 12, so column 12 stays white although its distance of 2 would
            // otherwise paint it. DrawSphere with the same radius does include that column.
            const bool inBlock = x >= 8 && x <= 11 && y >= 8 && y <= 11;
            const double d = std::hypot(x - 10.0, y - 10.0);
            QRgb expected = White;
            if (inBlock && d < 2.0)
                expected = Red;
            else if (inBlock && d <= 3.0)
                expected = RimOverWhite(d - 2.0);
            EXPECT_TRUE(Near(Px(picture, x, y), expected, expected == Red || expected == White ? 0 : 1)) << x << "," << y;
        }
}

TEST(DrawToolsShapes, HorizontalLineCoversItsBandAndRoundCaps)
{
    // Width 6 reaches 3 to each side of the segment. Rows 7 and 13 are equally far from it, but
    // the box includes its lower edge and not its upper one, so row 7 is red and row 13 white.
    QImage picture = Picture(40, 20, White);
    DrawTools::DrawLine(picture, QVector2D(10, 10), QVector2D(30, 10), RedF, 6.f, DrawType::Replace, 0.f);
    // Band: |y - 10| < 3 full; the box spans rows 7 to 12 and columns 7 to 32.
    for (int x = 10; x <= 30; ++x) {
        for (int y = 8; y <= 12; ++y)
            EXPECT_EQ(Px(picture, x, y), Red) << x << "," << y;
        EXPECT_EQ(Px(picture, x, 7), Red) << x;    // distance 3: rim factor 0
        EXPECT_EQ(Px(picture, x, 13), White) << x; // the rim above is clipped by the box
        EXPECT_EQ(Px(picture, x, 6), White) << x;
    }
    EXPECT_EQ(Px(picture, 8, 10), Red);  // cap, distance 2
    EXPECT_EQ(Px(picture, 6, 10), White); // outside the box
}

TEST(DrawToolsShapes, HorizontalBevelStrokeFillsExactlyItsBand)
{
    QImage picture = Picture(50, 30, White);
    const QImage before = picture;
    DrawTools::DrawLineRect(picture, QVector2D(10, 10), QVector2D(30, 10), QVector2D(1, 10), RedF, DrawType::Replace, true);
    const PixelSet changed = Changed(before, picture);
    // The 1 x 10 nib swept from x = 10 to 30 spans 9.5 to 30.5 across and 5 to 15 up; the expected
    // set starts at column 9, ends at column 30 and includes both outer rows. That makes 22
    // columns by 11 rows, with nothing missing or spilled.
    EXPECT_EQ(changed, Where(50, 30, [](int x, int y) { return x >= 9 && x <= 30 && y >= 5 && y <= 15; }));
    for (const auto& [x, y] : changed)
        EXPECT_EQ(Px(picture, x, y), Red) << x << "," << y;
}

TEST(DrawToolsShapes, BevelStrokeInEachDirectionStaysWithinItsBox)
{
    const QVector2D a(20.3f, 20.6f);
    // The end points lie in the four diagonal directions from a, so both signs of each axis and
    // both slopes are used; the last equals a and tests a stroke without length.
    for (const QVector2D b : {QVector2D(35, 31), QVector2D(35, 9), QVector2D(8, 33), QVector2D(6, 7), QVector2D(20.3f, 20.6f)}) {
        QImage picture = Picture(50, 50, White);
        const QImage before = picture;
        DrawTools::DrawLineRect(picture, a, b, QVector2D(1, 8), RedF, DrawType::Replace, true);
        const PixelSet changed = Changed(before, picture);
        // Coordinates are positive, so the cast to int finds the pixel holding each end point.
        // Both ends must be marked whichever way the stroke runs.
        EXPECT_TRUE(changed.count({int(b.x()), int(b.y())})) << b.x() << "," << b.y();
        EXPECT_TRUE(changed.count({int(a.x()), int(a.y())}));
        for (const auto& [x, y] : changed) {
            // The nib reaches half of 1 across and half of 8 up and down; the limits 2 and 6 add a
            // little room for pixel rounding.
            EXPECT_GE(x, int(std::min(a.x(), b.x())) - 2);
            EXPECT_LE(x, int(std::max(a.x(), b.x())) + 2);
            EXPECT_GE(y, int(std::min(a.y(), b.y())) - 6);
            EXPECT_LE(y, int(std::max(a.y(), b.y())) + 6);
        }
    }
}

TEST(DrawToolsStamps, StampOverACornerTakesItsMatchingCorner)
{
    // Red encodes the column and green the row, so a shifted or mirrored copy shows as a wrong
    // colour. Blue 7 keeps each stamp pixel different from the white picture, so Changed sees them
    // all.
    QImage stamp(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPx(stamp, x, y, qRgba(x * 60, y * 60, 7, 255));
    // Half the 4-pixel stamp is 2, so a centre at 0 starts it at -2 and stamp column 2 lands on
    // picture column 0. A centre at 10 starts it at 8 and only stamp columns 0 and 1 fit. The last
    // case mixes the two, one per axis.
    struct Case {
        QVector2D center;
        int stampX0, stampY0, targetX0, targetY0;
    } cases[] = {{{0, 0}, 2, 2, 0, 0}, {{10, 10}, 0, 0, 8, 8}, {{10, 0}, 0, 2, 8, 0}};
    for (const Case& c : cases) {
        QImage picture = Picture(10, 10, White);
        const QImage before = picture;
        DrawTools::ApplyTexture(picture, stamp, c.center, DrawType::Interpolate, 1.f);
        PixelSet expected;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                expected.insert({c.targetX0 + i, c.targetY0 + j});
                EXPECT_EQ(Px(picture, c.targetX0 + i, c.targetY0 + j), Px(stamp, c.stampX0 + i, c.stampY0 + j));
            }
        EXPECT_EQ(Changed(before, picture), expected);
    }
}

TEST(DrawToolsStamps, StampLargerThanThePictureStaysInsideBoth)
{
    QImage stamp(9, 9, QImage::Format_ARGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            SetPx(stamp, x, y, qRgba(x * 20, y * 20, 0, 255));
    for (const QVector2D c : {QVector2D(2, 2), QVector2D(2.5f, 2.7f), QVector2D(-1.5f, 4.9f), QVector2D(5.9f, -0.2f)}) {
        QImage picture = Picture(4, 4, White);
        const QRect block = DrawTools::ApplyTexture(picture, stamp, c, DrawType::Replace, 1.f);
        // The part of the stamp cut off before the picture's edge gives the first stamp column.
        // For centre 2 the stamp begins at 2 - 4.5 = -2.5, so the offset 2.5 truncates to 2; for
        // 5.9 it begins at 1.4, inside the picture, and the offset is 0.
        const int sx0 = int(std::trunc(std::max(0.f, c.x() - 4.5f) - (c.x() - 4.5f)));
        const int sy0 = int(std::trunc(std::max(0.f, c.y() - 4.5f) - (c.y() - 4.5f)));
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x)
                EXPECT_EQ(Px(picture, x, y), Px(stamp, sx0 + x - block.left(), sy0 + y - block.top()));
        EXPECT_TRUE(QRect(0, 0, 4, 4).contains(block));
    }
    // Centred at 40, the stamp reaches no nearer than 35.5, so there is nothing to draw and the
    // block comes back empty.
    QImage picture = Picture(4, 4, White);
    const QImage before = picture;
    EXPECT_TRUE(DrawTools::ApplyTexture(picture, stamp, QVector2D(40, 40), DrawType::Replace, 1.f).isEmpty());
    EXPECT_EQ(picture, before);
}

TEST(DrawToolsStamps, PartialBlendOfZeroSizeOrMismatchedPicturesDoesNothing)
{
    QImage target = Picture(8, 8, White);
    const QImage before = target;
    const QImage source = Picture(8, 8, Red);
    // The size comes before the centre in this call, so the first vector asks for a block of no
    // extent.
    EXPECT_TRUE(DrawTools::ApplyTexturePartial(target, source, QVector2D(0, 0), QVector2D(4, 4), DrawType::Interpolate).isEmpty());
    EXPECT_EQ(target, before);
    LogCapture log;
    DrawTools::ApplyTexturePartial(target, Picture(8, 9, Red), QVector2D(2, 2), QVector2D(4, 4), DrawType::Interpolate);
    EXPECT_TRUE(log.Contains("dimensions don't match"));
    EXPECT_EQ(target, before);
    // Size 2 round centre 4 runs from 3 up to 5 with the end left out, so columns and rows 3 and 4
    // change.
    DrawTools::ApplyTexturePartial(target, source, QVector2D(2, 2), QVector2D(4, 4), DrawType::Interpolate);
    EXPECT_EQ(Changed(before, target), Where(8, 8, [](int x, int y) { return x >= 3 && x <= 4 && y >= 3 && y <= 4; }));
}

TEST(DrawToolsStamps, WholeBlendInterpolatesEveryPixel)
{
    QImage target = Picture(3, 2, White);
    QImage layer = Picture(3, 2, qRgba(0, 0, 0, 0));
    // Black at 128/255 over white leaves 255 - 128 = 127, and the larger alpha keeps the pixel
    // opaque. The untouched layer pixels have alpha 0 and must leave the target exactly as it was.
    SetPx(layer, 1, 1, qRgba(0, 0, 0, 128));
    SetPx(layer, 2, 0, qRgba(0, 0, 255, 255));
    ASSERT_TRUE(DrawTools::ApplyTextureDumb(target, layer, DrawType::Interpolate));
    EXPECT_EQ(Px(target, 1, 1), qRgba(127, 127, 127, 255));
    EXPECT_EQ(Px(target, 2, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(Changed(Picture(3, 2, White), target), (PixelSet{{1, 1}, {2, 0}}));
}

TEST(DrawToolsStamps, UnreadablePicturesChangeNothingAndSaySo)
{
    LogCapture log;
    // A default QImage is null and has no pixels to address, so each call must stop before
    // reaching for a row.
    QImage none;
    EXPECT_TRUE(DrawTools::DrawSphere(none, 3.f, QVector2D(1, 1), RedF, DrawType::Replace, 0.f, true).isEmpty());
    EXPECT_TRUE(DrawTools::DrawLine(none, QVector2D(1, 1), QVector2D(3, 3), RedF, 2.f, DrawType::Replace, 0.f).isEmpty());
    EXPECT_TRUE(log.Contains("texture non readable"));
    QImage target = Picture(4, 4, White);
    // This overload reads from one picture and writes to another, so one extra column in the
    // source is enough for it to refuse.
    DrawTools::DrawSphere(target, Picture(5, 4, White), 3.f, QVector2D(1, 1), RedF, DrawType::Replace, 0.f, true);
    EXPECT_TRUE(log.Contains("textures non valid"));
    EXPECT_EQ(target, Picture(4, 4, White));
}

TEST(DrawToolsResize, SizesFollowTheScaleAndNeverGrow)
{
    const QImage source = Picture(101, 101, Red);
    // Scale 2 gives the same result as 1: a request to enlarge returns an equal copy.
    for (const float scale : {1.f, 2.f}) {
        const QImage copy = DrawTools::ResizeTexture(source, DrawTools::ImageFilterMode::Biliner, scale);
        EXPECT_EQ(copy.size(), source.size());
        EXPECT_EQ(copy, source);
    }
    // 101 * 0.5 = 50.5 gives 50, in line with rounding halves to even. A scale of 0 leaves no
    // pixels and gives a null image.
    EXPECT_EQ(DrawTools::ResizeTexture(source, DrawTools::ImageFilterMode::Biliner, 0.5f).size(), QSize(50, 50));
    EXPECT_TRUE(DrawTools::ResizeTexture(source, DrawTools::ImageFilterMode::Biliner, 0.f).isNull());
}

TEST(DrawToolsResize, EachFilterSamplesAsDescribed)
{
    // Red grows with the column and green with the row, so each result tells which source pixels
    // were read and whether the axes were swapped.
    QImage source(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPx(source, x, y, qRgba(x * 40, y * 40, 100, 255));
    const QImage nearest = DrawTools::ResizeTexture(source, DrawTools::ImageFilterMode::Nearest, 0.5f);
    EXPECT_EQ(Px(nearest, 1, 0), Px(source, 2, 0));
    EXPECT_EQ(Px(nearest, 1, 1), Px(source, 2, 2));
    // Target pixel (1, 1) takes the mean of 40 and 80 in both red and green, hence 60; the corner
    // still equals the source corner.
    const QImage average = DrawTools::ResizeTexture(source, DrawTools::ImageFilterMode::Average, 0.5f);
    EXPECT_EQ(Px(average, 0, 0), Px(source, 0, 0));
    EXPECT_EQ(Px(average, 1, 1), qRgba(60, 60, 100, 255)); // mean of columns and rows 1 and 2
    // 3 x 3 at one half: 2 x 2 (1.5 rounds to even), samples at 0 and 1.5.
    QImage small(3, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            SetPx(small, x, y, qRgba(x * 100, y * 100, 0, 255));
    // Position 1.5 lies halfway between source values 100 and 200, giving 150. In (1, 0) only the
    // column is interpolated, so green stays 0.
    const QImage bilinear = DrawTools::ResizeTexture(small, DrawTools::ImageFilterMode::Biliner, 0.5f);
    ASSERT_EQ(bilinear.size(), QSize(2, 2));
    EXPECT_EQ(Px(bilinear, 0, 0), Px(small, 0, 0));
    EXPECT_TRUE(Near(Px(bilinear, 1, 1), qRgba(150, 150, 0, 255)));
    EXPECT_TRUE(Near(Px(bilinear, 1, 0), qRgba(150, 0, 0, 255)));
}
