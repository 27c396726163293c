/*
 * Builds small pictures and turns them into sets of coordinates, so a raster test can state its
 * expectation as a shape. Pixel reads and writes go through TexturePixels, which keeps the tests
 * on the same row order as the drawing code.
 */
#pragma once

#include "core/TexturePixels.h"
#include "drawing/Color.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace VEXO::Testing {

// Small pictures for raster tests, addressed bottom row first like the drawing code.
inline QImage Picture(int w, int h, QRgb fill)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(fill);
    return picture;
}

inline QRgb Px(const QImage& picture, int x, int y)
{
    return TexturePixels::GetPixel(picture, x, y);
}

inline void SetPx(QImage& picture, int x, int y, QRgb c)
{
    TexturePixels::SetPixel(picture, x, y, c);
}

using PixelSet = std::set<std::pair<int, int>>;

// The pixels (x, y) where two pictures of one size differ.
inline PixelSet Changed(const QImage& before, const QImage& after)
{
    // The first picture's size bounds the loops, so both must have equal dimensions. Alpha counts
    // too: a change in alpha alone is a difference.
    PixelSet changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (Px(before, x, y) != Px(after, x, y))
                changed.insert({x, y});
    return changed;
}

// Builds the expected set from a rule on (x, y). Giving it the picture's width and height clips
// the rule to the picture, so the result compares directly with that of Changed.
inline PixelSet Where(int w, int h, const std::function<bool(int, int)>& pick)
{
    PixelSet set;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pick(x, y))
                set.insert({x, y});
    return set;
}

// Channels equal within `tolerance` bytes.
inline ::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance = 1)
{
    const int d[4] = {qRed(actual) - qRed(expected), qGreen(actual) - qGreen(expected),
                      qBlue(actual) - qBlue(expected), qAlpha(actual) - qAlpha(expected)};
    // The differences are signed, so both directions are checked. With the default, 127 against
    // 128 passes and 126 fails; tolerance 0 demands equality.
    for (int c : d)
        if (c > tolerance || c < -tolerance)
            return ::testing::AssertionFailure()
                   << "rgba(" << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual) << ","
                   << qAlpha(actual) << ") vs rgba(" << qRed(expected) << "," << qGreen(expected) << ","
                   << qBlue(expected) << "," << qAlpha(expected) << ")";
    return ::testing::AssertionSuccess();
}

} // namespace VEXO::Testing
