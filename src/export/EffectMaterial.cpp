/*
 * Recolours a picture in place, in one pass over its pixels. The order is fixed: the colour change
 * of the kind, then saturation, then a lookup table holding brightness and contrast, and last the
 * black lines of CARTOONIZE. The edge mask for those lines is computed before the pass, while the
 * picture still has its own colours. The settings are floats looked up by name, given neutral or
 * livelier starting values by the constructor and clamped only when the pass reads them.
 */
#include "export/EffectMaterial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VEXO::Utilities::Effect {

namespace {

// Five steps leave the channel values 0, 63, 127, 191 and 255.
constexpr int Posterize = 5;        // colour steps per channel of the cartoon look
// A straight vertical boundary with a luma step of d gives |gx| = 4d, so a step of 36 (144) draws
// a line and one of 35 (140) does not.
constexpr int EdgeThreshold = 140;  // Sobel |gx| + |gy| on luma (0..2040) that draws a line

inline int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// The nearest of Posterize evenly spaced steps from 0 to 255, both ends kept.
inline int Posterized(int v) { return ((v * (Posterize - 1) + 127) / 255) * 255 / (Posterize - 1); }
// Rec. 601 luma in 0..255, integer weights summing to 256.
inline int Luma(int r, int g, int b) { return (77 * r + 150 * g + 29 * b) >> 8; }

// Pixels whose luma changes sharply, widened to a square of `radius` pixels on each side.
std::vector<uint8_t> EdgeMask(const QImage& image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<uint8_t> luma(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // Reading the row as QRgb needs a 32-bit format, which Blit ensures before it calls this.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* out = luma.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = uint8_t(Luma(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    // The outermost pixels stay 0 because the 3 x 3 window needs a neighbour on each side; a
    // picture under 3 pixels wide or high therefore has no edges.
    std::vector<uint8_t> edge(std::size_t(w) * h, 0);
    for (int y = 1; y + 1 < h; ++y) {
        const uint8_t* a = luma.data() + std::size_t(y - 1) * w;
        const uint8_t* b = a + w;
        const uint8_t* c = b + w;
        uint8_t* out = edge.data() + std::size_t(y) * w;
        for (int x = 1; x + 1 < w; ++x) {
            const int gx = (a[x + 1] + 2 * b[x + 1] + c[x + 1]) - (a[x - 1] + 2 * b[x - 1] + c[x - 1]);
            const int gy = (c[x - 1] + 2 * c[x] + c[x + 1]) - (a[x - 1] + 2 * a[x] + a[x + 1]);
            // Stored as 0 or 1, so the sums below count edge pixels.
            out[x] = (std::abs(gx) + std::abs(gy)) > EdgeThreshold;
        }
    }
    if (radius <= 0)
        return edge;
    // Separable square dilation: a running count over each row, then over each column.
    std::vector<uint8_t> rows(edge.size(), 0);
    // The count is primed with the first `radius` pixels; each step then adds the pixel entering
    // on the right and drops the one leaving on the left. With radius 2 at x = 5 it adds in[7] and
    // drops in[2], covering 3 to 7. The cost does not grow with the radius.
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = edge.data() + std::size_t(y) * w;
        uint8_t* out = rows.data() + std::size_t(y) * w;
        int count = 0;
        for (int x = 0; x < std::min(radius, w); ++x)
            count += in[x];
        for (int x = 0; x < w; ++x) {
            if (x + radius < w)
                count += in[x + radius];
            if (x - radius - 1 >= 0)
                count -= in[x - radius - 1];
            out[x] = count > 0;
        }
    }
    // The same sliding window downwards, with one counter per column so that memory is still read
    // row by row.
    std::vector<int> count(std::size_t(w), 0);
    for (int y = 0; y < std::min(radius, h); ++y)
        for (int x = 0; x < w; ++x)
            count[std::size_t(x)] += rows[std::size_t(y) * w + x];
    for (int y = 0; y < h; ++y) {
        if (y + radius < h)
            for (int x = 0; x < w; ++x)
                count[std::size_t(x)] += rows[std::size_t(y + radius) * w + x];
        if (y - radius - 1 >= 0)
            for (int x = 0; x < w; ++x)
                count[std::size_t(x)] -= rows[std::size_t(y - radius - 1) * w + x];
        // The mask can be overwritten here because the column pass reads only `rows`.
        uint8_t* out = edge.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = count[std::size_t(x)] > 0;
    }
    return edge;
}

} // namespace

EffectMaterial::EffectMaterial(Kind kind) : kind_(kind)
{
    // 1 is neutral for these three. They must be present, since GetFloat gives 0 for a missing
    // name: a contrast of 0 would turn every channel to 128.
    properties_.insert(Saturation, 1.f);
    properties_.insert(Contrast, 1.f);
    properties_.insert(Brightness, 1.f);
    if (kind == Kind::COLORIZED) {
        // Livelier colours than the page as drawn, so choosing it shows at once.
        properties_[Saturation] = 1.5f;
        properties_[Contrast] = 1.1f;
    }
    if (kind == Kind::CARTOONIZE)
        properties_.insert(Level, 0.5f);
}

// The value is stored as given, and an unknown name is added. The version rises even when the
// value is the same as before.
void EffectMaterial::SetFloat(const QString& name, float value)
{
    properties_[name] = value;
    ++version_;
}

// The comparison is exact, so a value merely close to 1 still runs the pass. COLORIZED is never
// reported as identity, even at 1, 1, 1.
bool EffectMaterial::IsIdentity() const
{
    return kind_ == Kind::STANDARD && GetFloat(Saturation) == 1.f && GetFloat(Contrast) == 1.f &&
           GetFloat(Brightness) == 1.f;
}

void EffectMaterial::Blit(QImage& image) const
{
    if (image.isNull())
        return;
    // Other formats, premultiplied ones included, become plain ARGB32, so the caller's image may
    // change format.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();

    // Brightness scales, then contrast spreads around the middle grey: one table per pass.
    const float brightness = std::max(0.f, GetFloat(Brightness));
    const float contrast = std::max(0.f, GetFloat(Contrast));
    std::array<uint8_t, 256> tone{};
    // With brightness 1.2 and contrast 1.1, v = 100 becomes 120, then (120 - 127.5) * 1.1 + 127.5
    // = 119.25, stored as 119.
    for (int v = 0; v < 256; ++v)
        tone[std::size_t(v)] = uint8_t(Clamp255(int(std::lround((v * brightness - 127.5f) * contrast + 127.5f))));
    // Saturation in 1/256 steps: 0 is grey, 256 unchanged.
    const int saturation = int(std::lround(std::max(0.f, GetFloat(Saturation)) * 256.f));

    std::vector<uint8_t> edges;
    if (kind_ == Kind::CARTOONIZE) {
        // Line width grows with the picture, so a preview and a full-size frame look alike.
        const double level = std::clamp(double(GetFloat(Level)), 0.0, 4.0);
        // At level 0.5 the radius is 2 for a long side of 1920 and 1 for 960.
        edges = EdgeMask(image, int(std::lround(level * 4.0 * std::max(w, h) / 1920.0)));
    }

    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* edgeLine = edges.empty() ? nullptr : edges.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            int r = qRed(p);
            int g = qGreen(p);
            int b = qBlue(p);
            switch (kind_) {
            // The sums go to temporaries because each needs the original r, g and b. The weights
            // can exceed 255: white gives 344, 306 and 240, clamped to 255, 255, 240.
            case Kind::SEPIA: {
                const int sr = (101 * r + 197 * g + 48 * b) >> 8;
                const int sg = (89 * r + 176 * g + 43 * b) >> 8;
                const int sb = (70 * r + 137 * g + 34 * b) >> 8;
                r = Clamp255(sr);
                g = Clamp255(sg);
                b = Clamp255(sb);
                break;
            }
            case Kind::GRAYSCALE:
                r = g = b = Luma(r, g, b);
                break;
            case Kind::NEGATIVE:
                r = 255 - r;
                g = 255 - g;
                b = 255 - b;
                break;
            case Kind::CARTOONIZE:
                // For example 100 becomes (400 + 127) / 255 = 2 steps, which is 127.
                r = Posterized(r);
                g = Posterized(g);
                b = Posterized(b);
                break;
            case Kind::STANDARD:
            case Kind::COLORIZED:
                break;
            }
            // Each channel moves away from or towards the luma. At 1.5 (384), a luma of 100 and a
            // channel of 140 give 100 + (40 * 384 >> 8) = 160. Greys stay as they are.
            if (saturation != 256) {
                const int l = Luma(r, g, b);
                r = Clamp255(l + (((r - l) * saturation) >> 8));
                g = Clamp255(l + (((g - l) * saturation) >> 8));
                b = Clamp255(l + (((b - l) * saturation) >> 8));
            }
            r = tone[std::size_t(r)];
            g = tone[std::size_t(g)];
            b = tone[std::size_t(b)];
            // Drawn after the tone table, so the lines stay black at any brightness or contrast.
            if (edgeLine && edgeLine[x])
                r = g = b = 0;
            line[x] = qRgba(r, g, b, qAlpha(p));
        }
    }
}

} // namespace VEXO::Utilities::Effect
