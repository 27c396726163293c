#include "drawing/SpanFill.h"

#include "core/TexturePixels.h"
#include "drawing/DrawTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace VEXO::Drawings {

int SpanFill::Match::ToleranceSteps(float threshold)
{
    // A byte difference d matches when d / 255 <= threshold; the small slack keeps k/255, which
    // single precision cannot hold exactly, at k steps.
    return int(std::floor(double(Color::Clamp01(threshold)) * 255.0 + 1e-3));
}

bool SpanFill::Match::operator()(QRgb pixel) const
{
    if (needsAlpha && qAlpha(pixel) == 0)
        return false;
    if (std::abs(qRed(pixel) - qRed(reference)) > tolerance || std::abs(qGreen(pixel) - qGreen(reference)) > tolerance
        || std::abs(qBlue(pixel) - qBlue(reference)) > tolerance)
        return false;
    // A pixel equals the fill colour only when its bytes are the colour's rounded bytes; the
    // float test then settles colours that lie between two bytes.
    if (excludeApplied && pixel == applied.ToRgba() && Color::FromRgba(pixel) == applied)
        return false;
    return true;
}

SpanFill::SpanFill(const QImage& picture, const Match& match)
    : picture(picture), match(match), width(picture.width()), height(picture.height()),
      rowWords((picture.width() + 63) / 64)
{
}

namespace {

// Per-channel byte tables of the match test, so a pixel costs three lookups.
struct Tables {
    uint8_t r[256], g[256], b[256];
    Tables(QRgb reference, int tolerance)
    {
        for (int v = 0; v < 256; ++v) {
            r[v] = std::abs(v - qRed(reference)) <= tolerance;
            g[v] = std::abs(v - qGreen(reference)) <= tolerance;
            b[v] = std::abs(v - qBlue(reference)) <= tolerance;
        }
    }
};

// A segment of row y to explore over [x1, x2], next to a filled run of row y - dy.
struct Segment {
    int y;
    int x1;
    int x2;
    int dy;
};

} // namespace

template <bool NeedsAlpha, bool ExcludeApplied, class Painter>
void SpanFill::Search(int seedX, int seedY, Painter painter)
{
    const Tables tables(match.reference, match.tolerance);
    const QRgb appliedBytes = match.applied.ToRgba();
    // Only the fill colour's own bytes can equal it; a colour between two bytes equals none.
    const unsigned appliedNeverEqual = !(Color::FromRgba(appliedBytes) == match.applied);
    // Without branches: on noisy pictures every test is a coin toss for the branch predictor.
    const auto matches = [&](QRgb p) -> unsigned {
        unsigned ok = tables.r[qRed(p)] & tables.g[qGreen(p)] & tables.b[qBlue(p)];
        if constexpr (NeedsAlpha)
            ok &= unsigned(qAlpha(p) != 0);
        if constexpr (ExcludeApplied)
            ok &= unsigned(p != appliedBytes) | appliedNeverEqual;
        return ok;
    };

#ifdef __SSE2__
    const __m128i ref4 = _mm_set1_epi32(int(match.reference));
    const __m128i tol4 = _mm_set1_epi8(char(uint8_t(std::clamp(match.tolerance, 0, 255))));
    const __m128i rgbLanes = _mm_set1_epi32(0x00ffffff);
    const __m128i alphaLane = _mm_set1_epi32(int(0xff000000u));
    const __m128i applied4 = _mm_set1_epi32(int(appliedBytes));
    const __m128i zero4 = _mm_setzero_si128();
#endif
    const int w = width;
    const int h = height;
    // Rows by address: one detach-free base pointer instead of a scan-line call per segment.
    const uchar* bits = picture.constBits();
    const qsizetype bpl = picture.bytesPerLine();
    std::vector<Segment> stack;
    const auto push = [&](int y, int x1, int x2, int dy) {
        if (y >= 0 && y < h)
            stack.push_back({y, x1, x2, dy});
    };
    int minX = seedX, maxX = seedX, minY = seedY, maxY = seedY;
    // Row by row outwards from the seed: each popped segment scans its row once over the
    // parent's run, grows runs sideways, and sends the parts that stick out beyond the parent
    // back towards the parent's row.
    push(seedY + 1, seedX, seedX, 1);
    push(seedY, seedX, seedX, -1);
    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        const QRgb* row = reinterpret_cast<const QRgb*>(bits + (h - 1 - s.y) * bpl);
        uint64_t* seen = visited.data() + size_t(s.y) * size_t(rowWords);
        const auto open = [&](int x) {
            return ((unsigned(~seen[x >> 6] >> (x & 63)) & 1u) & matches(row[x])) != 0;
        };
        const auto filled = [&](int x0, int x1) {
            for (int x = x0; x <= x1;) {
                const int bit = x & 63;
                const int n = std::min(64 - bit, x1 - x + 1);
                seen[x >> 6] |= n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1) << bit;
                x += n;
            }
            painter(s.y, row, x0, x1);
            minX = std::min(minX, x0), maxX = std::max(maxX, x1);
            minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
        };
#ifdef __SSE2__
        // Open flags of pixels x to x + 3 (bits 0 to 3): the same test on byte lanes,
        // |pixel - reference| by saturating subtraction both ways.
        const auto open4 = [&](int x) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i d = _mm_or_si128(_mm_subs_epu8(v, ref4), _mm_subs_epu8(ref4, v));
            __m128i ok = _mm_cmpeq_epi32(_mm_and_si128(_mm_subs_epu8(d, tol4), rgbLanes), zero4);
            if constexpr (NeedsAlpha)
                ok = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(v, alphaLane), zero4), ok);
            if constexpr (ExcludeApplied)
                if (!appliedNeverEqual)
                    ok = _mm_andnot_si128(_mm_cmpeq_epi32(v, applied4), ok);
            const int bit = x & 63;
            uint64_t done = seen[x >> 6] >> bit;
            if (bit > 60 && (x >> 6) + 1 < rowWords)
                done |= seen[(x >> 6) + 1] << (64 - bit);
            return unsigned(_mm_movemask_ps(_mm_castsi128_ps(ok))) & ~unsigned(done) & 0xfu;
        };
#endif
        // The first pixel at or after x that is not open (or the row's end).
        const auto growRight = [&](int x) {
#ifdef __SSE2__
            for (; x + 4 <= w; x += 4)
                if (const unsigned m = open4(x); m != 0xfu)
                    return x + __builtin_ctz(~m);
#endif
            while (x < w && open(x))
                ++x;
            return x;
        };
        // The first open pixel from x up to `last`, or last + 1.
        const auto skipClosed = [&](int x, int last) {
#ifdef __SSE2__
            for (; x + 4 <= w && x + 3 <= last; x += 4)
                if (const unsigned m = open4(x))
                    return x + __builtin_ctz(m);
#endif
            while (x <= last && !open(x))
                ++x;
            return x;
        };
        int x = s.x1;
        int l = x;
        if (open(x)) {
            while (l > 0 && open(l - 1))
                --l;
            if (l < s.x1)
                push(s.y - s.dy, l, s.x1 - 1, -s.dy);
        } else {
            // Find the first open pixel over the parent's run.
            x = skipClosed(x + 1, s.x2);
            if (x > s.x2)
                continue;
            l = x;
        }
        while (true) {
            // A run starting at l (open): grow it to the right.
            x = growRight(std::max(x, l));
            filled(l, x - 1);
            push(s.y + s.dy, l, x - 1, s.dy);
            if (x - 1 > s.x2)
                push(s.y - s.dy, s.x2 + 1, x - 1, -s.dy);
            x = skipClosed(x + 1, s.x2);
            if (x > s.x2)
                break;
            l = x;
        }
    }
    bounds = QRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

bool SpanFill::Run(int seedX, int seedY, QImage* output, const Paint& paint)
{
    visited.assign(size_t(rowWords) * size_t(height), 0);
    bounds = QRect();
    if (seedX < 0 || seedY < 0 || seedX >= width || seedY >= height)
        return false;
    if (!match(TexturePixels::Row(picture, seedY)[seedX]))
        return false;
    uchar* outBits = output && paint.kind != Paint::Kind::Nothing ? output->bits() : nullptr;
    const qsizetype outBpl = output ? output->bytesPerLine() : 0;
    const int h = height;
    const auto outRow = [=](int y) { return reinterpret_cast<QRgb*>(outBits + (h - 1 - y) * outBpl); };
    const auto search = [&](auto painter) {
        if (match.needsAlpha)
            match.excludeApplied ? Search<true, true>(seedX, seedY, painter) : Search<true, false>(seedX, seedY, painter);
        else
            match.excludeApplied ? Search<false, true>(seedX, seedY, painter)
                                 : Search<false, false>(seedX, seedY, painter);
    };
    if (!outBits) {
        search([](int, const QRgb*, int, int) {});
    } else if (paint.kind == Paint::Kind::Constant) {
        const QRgb value = paint.constant;
        search([=](int y, const QRgb*, int x0, int x1) {
            QRgb* out = outRow(y);
            std::fill(out + x0, out + x1 + 1, value);
        });
    } else {
        const auto type = DrawTools::DrawType(paint.type);
        const Color apply = paint.apply;
        search([=](int y, const QRgb* in, int x0, int x1) {
            QRgb* out = outRow(y);
            for (int x = x0; x <= x1; ++x)
                DrawTools::ApplyColor(Color::FromRgba(in[x] & 0x00ffffffu), apply, out[x], type);
        });
    }
    return true;
}

void SpanFill::PreviewSeeds(int seedX, int seedY, std::vector<QVector2D>& border, std::vector<QVector2D>& core) const
{
    border.clear();
    core.clear();
    if (bounds.isEmpty())
        return;
    // The region turned column-major, so each column walk reads contiguous bytes; the padding
    // keeps columns from landing on the same cache sets when the height is a power of two.
    // Copied in tiles over the filled box only.
    const int stride = height + 64;
    std::vector<uint8_t> open(size_t(width) * size_t(stride), 0);
    constexpr int Tile = 64;
    for (int ty = bounds.top(); ty <= bounds.bottom(); ty += Tile)
        for (int tx = bounds.left(); tx <= bounds.right(); tx += Tile) {
            const int yEnd = std::min(ty + Tile, bounds.bottom() + 1);
            const int xEnd = std::min(tx + Tile, bounds.right() + 1);
            for (int y = ty; y < yEnd; ++y)
                for (int x = tx; x < xEnd; ++x)
                    open[size_t(x) * size_t(stride) + size_t(y)] = uint8_t(IsFilled(x, y));
        }
    const auto at = [&](int x, int y) -> uint8_t& { return open[size_t(x) * size_t(stride) + size_t(y)]; };

    std::vector<std::pair<int, int>> stack;
    stack.push_back({seedX, seedY});
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (!at(x, y))
            continue;
        const bool inner = x > 0 && x < width - 1 && y > 0 && y < height - 1 && at(x - 1, y) && at(x + 1, y)
                           && at(x, y - 1) && at(x, y + 1);
        (inner ? core : border).push_back(QVector2D(float(x), float(y)));
        int row = y;
        while (row >= 0 && at(x, row))
            --row;
        bool left = false, right = false;
        while (row < height - 1) {
            ++row;
            if (!at(x, row))
                break;
            at(x, row) = 0;
            if (x > 0) {
                const bool m = at(x - 1, row) != 0;
                if (m && !left)
                    stack.push_back({x - 1, row});
                left = m;
            }
            if (x < width - 1) {
                const bool m = at(x + 1, row) != 0;
                if (m && !right)
                    stack.push_back({x + 1, row});
                right = m;
            }
        }
    }
}

} // namespace VEXO::Drawings
