/*
 * Checks the flood fills of DrawTools, which paint a region of a layer or clear it in a mask, and
 * the operations that apply and outline masks. Small cases draw the picture as text and list the
 * expected pixels by hand; larger ones compare with Region, a simple search that serves as the
 * reference. The preview tests look at the seed points the fills report through a callback. Pixel
 * coordinates start at the bottom left.
 */
#include "drawing/DrawTools.h"

#include "RasterFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>

using namespace VEXO::Drawings;
using namespace VEXO::Testing;
using DrawType = DrawTools::DrawType;

namespace {

constexpr QRgb White = 0xffffffffu;
// Compared as a whole value, so a pixel with alpha 0 but other colour channels does not count as
// cleared.
constexpr QRgb Clear = 0u;
const Color BlueF{0.f, 0.f, 1.f, 1.f};
// The same colour as BlueF in packed form: the tools take the float form, the pixel checks this
// one. Change both together.
constexpr QRgb Blue = 0xff0000ffu;

// A picture drawn from rows of characters, top row first as written: '.' white, '#' black,
// 'r' red, 'h' half-transparent red, 'o' transparent red, 'b' blue, 'B' a blue one step off.
QImage Drawn(std::initializer_list<const char*> rows)
{
    const int h = int(rows.size());
    // The first row sets the width, and the others are read up to it, so the rows have to be
    // equally long.
    const int w = int(strlen(*rows.begin()));
    QImage picture(w, h, QImage::Format_ARGB32);
    // With three rows, y runs 2, 1, 0: the last string becomes the bottom row.
    int y = h - 1;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x) {
            QRgb c = White;
            switch (row[x]) {
            case '#': c = qRgba(0, 0, 0, 255); break;
            case 'r': c = qRgba(255, 0, 0, 255); break;
            case 'h': c = qRgba(255, 0, 0, 128); break;
            case 'o': c = qRgba(255, 0, 0, 0); break;
            case 'b': c = Blue; break;
            case 'B': c = qRgba(0, 0, 254, 255); break;
            default: break;
            }
            SetPx(picture, x, y, c);
        }
        --y;
    }
    return picture;
}

// Reference region: plain breadth-first search over the public colour test.
PixelSet Region(const QImage& picture, int sx, int sy, float threshold, bool wand, const Color& applied)
{
    PixelSet region;
    const Color ref = Color::FromRgba(Px(picture, sx, sy));
    const auto matches = [&](int x, int y) {
        const Color c = Color::FromRgba(Px(picture, x, y));
        // The applied colour matters only for the bucket; the wand's test does not take it.
        return wand ? DrawTools::MatchSelectionErase(c, ref, threshold)
                    : DrawTools::MatchSelectionColored(c, ref, applied, threshold);
    };
    // A seed can fail its own test: for the wand when it is transparent, for the bucket when it
    // already has the applied colour. The region is then empty.
    if (!matches(sx, sy))
        return region;
    std::queue<std::pair<int, int>> open;
    open.push({sx, sy});
    region.insert({sx, sy});
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop();
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            if (nx >= 0 && ny >= 0 && nx < picture.width() && ny < picture.height() && !region.count({nx, ny})
                && matches(nx, ny)) {
                // Marked on entering the queue and not on leaving it, so a pixel reached from two
                // neighbours is queued once.
                region.insert({nx, ny});
                open.push({nx, ny});
            }
    }
    return region;
}

PixelSet Filled(const QImage& layerBefore, const QImage& layerAfter)
{
    return Changed(layerBefore, layerAfter);
}

PixelSet Cleared(const QImage& mask)
{
    return Where(mask.width(), mask.height(), [&](int x, int y) { return Px(mask, x, y) == Clear; });
}

struct FillCase {
    const char* label;
    // The list only refers to its strings, and that array lives as long as the FillCase it was
    // written in. A copy must not outlive the original.
    std::initializer_list<const char*> rows;
    // A position, not a pixel index. On a picture 4 wide, x = 4 is the right edge and takes column
    // 3; on one 3 wide, x = 3.5 lies beyond the edge and selects nothing.
    QVector2D seed;
    float threshold;
    bool wand;
    PixelSet expected; // filled (bucket, into a clear layer) or cleared (wand)
};

} // namespace

TEST(DrawToolsFill, EdgeCases)
{
    // In the tolerance cases the two blues differ by one step, 255 against 254. From the seed (0,
    // 1), a tolerance of 1/255 joins the five blue pixels, while at 0 neither neighbour matches
    // and the seed stays alone.
    const FillCase cases[] = {
        {"bucket in the fill colour: seed does not match, nothing", {"bbb", "bbb"}, {1, 1}, 0.f, false, {}},
        {"bucket in the fill colour, a near colour above: still nothing", {"BBB", "bbb"}, {1, 0}, 0.1f, false, {}},
        {"wand at 0 on one flat colour: everything", {"rrr", "rrr"}, {0, 0}, 0.f, true,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"wand on a transparent seed: nothing, not even the opaque run above", {"rrr", "rrr", "ooo"}, {1, 0}, 0.f, true, {}},
        {"bucket takes equal rgb at any alpha", {"rhob#r"}, {0, 0}, 0.f, false, {{0, 0}, {1, 0}, {2, 0}}},
        {"wand skips the transparent one", {"rhob#r"}, {0, 0}, 0.f, true, {{0, 0}, {1, 0}}},
        {"diagonals do not connect", {"r#r", "#r#", "r#r"}, {1, 1}, 0.f, false, {{1, 1}}},
        {"tolerance takes near colours", {"bB#", "BbB"}, {0, 1}, 1.f / 255.f, true, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"tolerance 0 does not", {"bB#", "BbB"}, {0, 1}, 0.f, true, {{0, 1}}},
        {"press on the right edge takes the last column", {"..#r"}, {4.f, 0.5f}, 0.f, true, {{3, 0}}},
        {"press on the top edge takes the top row", {"r#", ".."}, {0.5f, 2.f}, 0.f, true, {{0, 1}}},
        {"press on the top right corner", {"#r", ".."}, {2.f, 2.f}, 0.f, true, {{1, 1}}},
        {"press beyond the right edge: nothing", {"rrr"}, {3.5f, 0.f}, 0.f, true, {}},
        {"press below the picture: nothing", {"rrr"}, {1.f, -0.5f}, 0.f, true, {}},
    };
    for (const FillCase& c : cases) {
        const QImage picture = Drawn(c.rows);
        if (c.wand) {
            // Starts in a value that is neither clear nor white, which shows that the wand writes
            // the whole mask: the region cleared and the rest white, even when the press selects
            // nothing.
            QImage mask = Picture(picture.width(), picture.height(), qRgba(9, 9, 9, 9));
            DrawTools::MagicWandEraser(mask, picture, c.seed, c.threshold);
            EXPECT_EQ(Cleared(mask), c.expected) << c.label;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    if (!c.expected.count({x, y}))
                        EXPECT_EQ(Px(mask, x, y), White) << c.label;
        } else {
            // Transparent blue, so a painted pixel differs from its start in alpha and counts as
            // changed.
            QImage layer = Picture(picture.width(), picture.height(), qRgba(0, 0, 255, 0));
            const QImage before = layer;
            DrawTools::PaintBucket(layer, picture, c.seed, c.threshold, BlueF, DrawType::Replace);
            EXPECT_EQ(Filled(before, layer), c.expected) << c.label;
            for (const auto& [x, y] : c.expected)
                EXPECT_EQ(Px(layer, x, y), Blue) << c.label;
        }
    }
}

TEST(DrawToolsFill, CombsAndMazesFillCompletely)
{
    // Horizontal and vertical combs of one-pixel teeth, a serpentine and noise: regions on which a
    // pop budget of width x height runs out.
    const int n = 64;
    QImage horizontal = Picture(n, n, White), vertical = Picture(n, n, White);
    // Odd rows of one comb and odd columns of the other turn black, except at x = 0 and y = 0.
    // That white edge joins the gaps between the teeth, so the white pixels form one region.
    for (int y = 0; y < n; ++y)
        for (int x = 1; x < n; ++x) {
            if (y % 2)
                SetPx(horizontal, x, y, 0xff000000u);
            if (x % 2 && y > 0)
                SetPx(vertical, x, y, 0xff000000u);
        }
    // One-pixel serpentine: white rows joined alternately at the right and the left end.
    QImage serpentine = Picture(n, n, White);
    // The gap in the black rows changes sides: at y = 1 it is at x = 63, at y = 3 at x = 0. The
    // fill has to cross a white row from end to end before it can move up.
    for (int y = 1; y < n; y += 2)
        for (int x = 0; x < n; ++x)
            if (x != (y % 4 == 1 ? n - 1 : 0))
                SetPx(serpentine, x, y, 0xff000000u);
    std::mt19937 random(7);
    QImage noise(n, n, QImage::Format_ARGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            SetPx(noise, x, y, (random() % 100) < 70 ? White : 0xff000000u);
    // The fill starts here, and the random draw could have made this pixel black.
    SetPx(noise, 0, 0, White);
    for (const QImage* picture : {&horizontal, &vertical, &serpentine, &noise}) {
        const PixelSet expected = Region(*picture, 0, 0, 0.f, false, BlueF);
        QImage layer = Picture(n, n, qRgba(0, 0, 255, 0));
        const QImage before = layer;
        LogCapture log;
        const QRect bounds = DrawTools::PaintBucket(layer, *picture, QVector2D(0.5f, 0.5f), 0.f, BlueF, DrawType::Replace);
        EXPECT_EQ(Filled(before, layer), expected);
        // More than 1365 of the 4096 pixels. With a tiny reference region, the equality above
        // would prove little.
        EXPECT_GT(expected.size(), size_t(n * n / 3));
        EXPECT_FALSE(bounds.isEmpty());
        QImage mask = Picture(n, n, White);
        DrawTools::MagicWandEraser(mask, *picture, QVector2D(0.5f, 0.5f), 0.f);
        EXPECT_EQ(Cleared(mask), Region(*picture, 0, 0, 0.f, true, BlueF));
        EXPECT_TRUE(log.lines.isEmpty());
    }
}

TEST(DrawToolsFill, InterpolatingBucketFillsEachPixelOnce)
{
    const QImage picture = Picture(6, 5, White);
    // Starts as transparent black, yet the result is 128 and not 0, because a clear pixel counts
    // as white before blending. A second blend would darken it again to about 64, so the value
    // also shows that a pixel is filled once.
    QImage layer = Picture(6, 5, qRgba(0, 0, 0, 0));
    DrawTools::PaintBucket(layer, picture, QVector2D(2, 2), 0.f, Color{0.f, 0.f, 0.f, 0.5f}, DrawType::Interpolate);
    // (white, alpha 0) interpolated with half black: rgb 127.5 -> 128, alpha 0.5 -> 128.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Px(layer, x, y), qRgba(128, 128, 128, 128)) << x << "," << y;
    QImage erased = Picture(6, 5, qRgba(0, 0, 0, 0));
    // Erasing ignores the opaque black passed in and leaves transparent white.
    DrawTools::PaintBucket(erased, picture, QVector2D(2, 2), 0.f, Color{0.f, 0.f, 0.f, 1.f}, DrawType::Erase);
    EXPECT_EQ(Px(erased, 0, 0), qRgba(255, 255, 255, 0));
}

TEST(DrawToolsFill, PreviewReportsThePoppedSeeds)
{
    struct Report {
        QVector2D dimension;
        std::vector<QVector2D> border, core;
    } report;
    // Copies the lists, which arrive by reference, so they can be read after the call has
    // returned.
    const auto keep = [&](QVector2D d, const std::vector<QVector2D>& b, const std::vector<QVector2D>& c) {
        report = {d, b, c};
    };
    QImage layer = Picture(5, 5, Clear);
    DrawTools::PaintBucket(layer, Picture(5, 5, White), QVector2D(2, 2), 0.f, BlueF, DrawType::Replace, keep);
    // The seed's column is walked first; each column beside it is entered at its bottom pixel,
    // the right one popped first.
    EXPECT_EQ(report.dimension, QVector2D(5, 5));
    EXPECT_EQ(report.core, (std::vector<QVector2D>{{2, 2}}));
    // From (2, 2) the fill covers column 2, then enters columns 3 and 1 at the bottom. Column 3
    // goes first and leads on to (4, 0) before (1, 0) and then (0, 0) are popped.
    EXPECT_EQ(report.border, (std::vector<QVector2D>{{3, 0}, {4, 0}, {1, 0}, {0, 0}}));

    QImage mask = Picture(5, 3, White);
    DrawTools::MagicWandEraser(mask, Picture(5, 3, White), QVector2D(4, 1), 0.f, keep);
    EXPECT_TRUE(report.core.empty());
    ASSERT_FALSE(report.border.empty());
    EXPECT_EQ(report.border.front(), QVector2D(4, 1)); // a seed on the right-most column is border

    // A seed that matches nothing still reports, with empty lists.
    report = {};
    QImage none = Picture(3, 3, Clear);
    DrawTools::MagicWandEraser(none, Picture(3, 3, qRgba(1, 2, 3, 0)), QVector2D(1, 1), 0.f, keep);
    EXPECT_EQ(report.dimension, QVector2D(3, 3));
    EXPECT_TRUE(report.border.empty() && report.core.empty());
}

TEST(DrawToolsFill, PreviewSeedsAllLieInTheRegion)
{
    std::mt19937 random(11);
    QImage picture(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            SetPx(picture, x, y, (random() % 100) < 62 ? White : 0xff000000u);
    SetPx(picture, 20, 15, White);
    const PixelSet region = Region(picture, 20, 15, 0.f, true, BlueF);
    std::vector<QVector2D> border, core;
    QImage mask = Picture(40, 30, White);
    DrawTools::MagicWandEraser(mask, picture, QVector2D(20, 15), 0.f,
                               [&](QVector2D, const std::vector<QVector2D>& b, const std::vector<QVector2D>& c) {
                                   border = b;
                                   core = c;
                               });
    PixelSet seen;
    for (const auto* list : {&border, &core})
        for (const QVector2D& p : *list) {
            EXPECT_TRUE(region.count({int(p.x()), int(p.y())}));
            // One set serves both lists, so this catches a seed repeated within a list as well as
            // one that is in both.
            EXPECT_TRUE(seen.insert({int(p.x()), int(p.y())}).second) << "reported twice";
        }
    EXPECT_FALSE(border.empty());
}

TEST(DrawToolsMasks, TransparencyKeepsKeptPixelsExactly)
{
    QImage picture = Picture(4, 1, 0xff102030u);
    SetPx(picture, 1, 0, qRgba(10, 20, 30, 128));
    SetPx(picture, 2, 0, qRgba(0, 0, 0, 255));
    SetPx(picture, 3, 0, qRgba(0, 0, 0, 255));
    // The mask's alpha decides: 255 keeps a pixel, 0 clears it to transparent white and values
    // between mix. For pixel 3, opaque black under alpha 128, the missing 127/255 moves the colour
    // to 127 and alpha becomes 128.
    QImage mask = Picture(4, 1, White);
    SetPx(mask, 2, 0, Clear);
    SetPx(mask, 3, 0, qRgba(255, 255, 255, 128));
    const QImage before = picture;
    ASSERT_TRUE(DrawTools::ApplyMaskTransparency(picture, mask));
    EXPECT_EQ(Px(picture, 0, 0), Px(before, 0, 0));
    EXPECT_EQ(Px(picture, 1, 0), Px(before, 1, 0)); // half-transparent, kept: not whitened
    EXPECT_EQ(Px(picture, 2, 0), qRgba(255, 255, 255, 0));
    EXPECT_TRUE(Near(Px(picture, 3, 0), qRgba(127, 127, 127, 128)));

    QImage partial = before;
    // A block 2 wide and 1 high centred on (2, 0.5) spans x from 1 to 3, which is columns 1 and 2
    // of row 0.
    const QRect block = DrawTools::ApplyMaskTransparencyPartial(partial, mask, QVector2D(2, 1), QVector2D(2, 0.5f));
    EXPECT_EQ(block, QRect(1, 0, 2, 1));
    EXPECT_EQ(Px(partial, 1, 0), Px(before, 1, 0));
    EXPECT_EQ(Px(partial, 2, 0), qRgba(255, 255, 255, 0));
    EXPECT_EQ(Px(partial, 3, 0), Px(before, 3, 0)); // outside the block
}

TEST(DrawToolsMasks, ColouredMaskPaintsOnlyWhereOpaqueAndSizesMustMatch)
{
    QImage picture = Picture(3, 1, White);
    QImage mask = Picture(3, 1, White);
    SetPx(mask, 0, 0, Clear);
    // One step short of opaque: only alpha 255 lets the colour through, so this pixel stays white.
    SetPx(mask, 1, 0, qRgba(255, 255, 255, 254));
    ASSERT_TRUE(DrawTools::ApplyMaskColored(picture, mask, BlueF));
    EXPECT_EQ(Changed(Picture(3, 1, White), picture), (PixelSet{{2, 0}}));
    EXPECT_EQ(Px(picture, 2, 0), Blue);

    LogCapture log;
    QImage other = Picture(3, 2, White);
    EXPECT_FALSE(DrawTools::ApplyMaskTransparency(other, mask));
    EXPECT_FALSE(DrawTools::ApplyMaskColored(other, mask, BlueF));
    EXPECT_TRUE(log.Contains("mask wrong size"));
    // A refused mask must leave the picture untouched, checked here after both calls.
    EXPECT_EQ(other, Picture(3, 2, White));
}

TEST(DrawToolsMasks, HighlightOutlinesAStamp)
{
    QImage stamp = Picture(5, 5, qRgba(1, 2, 3, 0));
    // In this 3 x 3 block only (2, 2) has stamp pixels on all sides, hence one core and eight
    // border pixels. The other 16 become transparent.
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            SetPx(stamp, x, y, Blue);
    QImage outline = Picture(5, 5, qRgba(40, 50, 60, 255));
    const Color border{1.f, 0.f, 0.f, 1.f}, core{0.f, 1.f, 0.f, 1.f};
    ASSERT_TRUE(DrawTools::HighlightTexture(outline, stamp, border, core));
    int cores = 0, borders = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const QRgb p = Px(outline, x, y);
            if (p == core.ToRgba())
                ++cores;
            else if (p == border.ToRgba())
                ++borders;
            else
                EXPECT_EQ(p, qRgba(40, 50, 60, 0)) << "transparent, rgb kept";
        }
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(borders, 8);
    EXPECT_EQ(Px(outline, 2, 2), core.ToRgba());
    LogCapture log;
    QImage small = Picture(4, 5, White);
    EXPECT_FALSE(DrawTools::HighlightTexture(small, stamp, border, core));
    EXPECT_TRUE(log.Contains("size difference"));
}

// Mask and picture are one image here. Results written during the search could be read back as
// picture content: the blue pixel turned white would let the region reach column 3.
TEST(DrawToolsFill, WandIntoItsOwnPictureStillSearchesThePicture)
{
    QImage picture = Picture(4, 1, White);
    SetPx(picture, 2, 0, Blue);
    DrawTools::MagicWandEraser(picture, picture, QVector2D(0, 0), 0.f);
    EXPECT_EQ(Cleared(picture), (PixelSet{{0, 0}, {1, 0}}));
}

TEST(DrawToolsFill, ColourTestsCompareRgbOnly)
{
    const Color ref{0.5f, 0.5f, 0.5f, 1.f};
    // Alpha only has to be above 0 for the wand; at 0 the pixel is refused even at full tolerance.
    // The bucket's test ignores alpha but refuses the colour being applied.
    EXPECT_TRUE(DrawTools::MatchSelectionErase({0.5f, 0.5f, 0.5f, 0.01f}, ref, 0.f));
    EXPECT_FALSE(DrawTools::MatchSelectionErase({0.5f, 0.5f, 0.5f, 0.f}, ref, 1.f));
    EXPECT_TRUE(DrawTools::MatchSelectionColored({0.5f, 0.5f, 0.5f, 0.f}, ref, Color::White(), 0.f));
    EXPECT_FALSE(DrawTools::MatchSelectionColored(Color::White(), ref, Color::White(), 1.f));
    // A tolerance of k / 255 takes byte differences up to k, for every k.
    for (int k = 0; k < 256; ++k) {
        // The float quotient is rounded, so the limit has to accept a difference of exactly k and
        // still refuse k + 1.
        const float t = float(k) / 255.f;
        EXPECT_TRUE(DrawTools::Check(Color::FromByte(0), Color::FromByte(k), t)) << k;
        // At 255 there is no next byte value to test.
        if (k < 255)
            EXPECT_FALSE(DrawTools::Check(Color::FromByte(0), Color::FromByte(k + 1), t)) << k;
    }
    // Red and green differ by 1 in two channels, which is just within the greatest tolerance.
    EXPECT_TRUE(DrawTools::MatchSelectionErase({1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, 7.f)); // clamped to 1
}
