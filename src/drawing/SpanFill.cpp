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

// A segment of row y to explore over [x1, x2], next to a filled run of row y - dy.
struct Segment {
    int y;
    int x1;
    int x2;
    int dy;
};

// Bit rows: bit x of word x >> 6. Bits past the row's end are always 0.
int FirstZero(const uint64_t* row, int x, int width)
{
    int wi = x >> 6;
    uint64_t word = ~row[wi] & (~uint64_t(0) << (x & 63));
    const int words = (width + 63) >> 6;
    while (!word) {
        if (++wi >= words)
            return width;
        word = ~row[wi];
    }
    return std::min(width, (wi << 6) + __builtin_ctzll(word));
}

// The first set bit in [x, last], or last + 1.
int FirstOne(const uint64_t* row, int x, int last)
{
    if (x > last)
        return last + 1;
    int wi = x >> 6;
    uint64_t word = row[wi] & (~uint64_t(0) << (x & 63));
    const int lastWord = last >> 6;
    while (!word) {
        if (++wi > lastWord)
            return last + 1;
        word = row[wi];
    }
    return std::min(last + 1, (wi << 6) + __builtin_ctzll(word));
}

// The last clear bit before x, or -1.
int LastZeroBefore(const uint64_t* row, int x)
{
    if (x <= 0)
        return -1;
    int wi = (x - 1) >> 6;
    const int bit = (x - 1) & 63;
    uint64_t word = ~row[wi] & (bit == 63 ? ~uint64_t(0) : ((uint64_t(1) << (bit + 1)) - 1));
    while (!word) {
        if (--wi < 0)
            return -1;
        word = ~row[wi];
    }
    return (wi << 6) + 63 - __builtin_clzll(word);
}

template <bool Set>
void Range(uint64_t* row, int x0, int x1)
{
    for (int x = x0; x <= x1;) {
        const int bit = x & 63;
        const int n = std::min(64 - bit, x1 - x + 1);
        const uint64_t bits = n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1) << bit;
        if constexpr (Set)
            row[x >> 6] |= bits;
        else
            row[x >> 6] &= ~bits;
        x += n;
    }
}

} // namespace

void SpanFill::MatchRow(int y)
{
    // The whole row at once, four pixels per step: |pixel - reference| on byte lanes by
    // saturating subtraction both ways. The search then works on these bits alone, so a row's
    // pixels are read once, in order, however often the search comes back to it.
    const QRgb* row = TexturePixels::Row(picture, y);
    uint64_t* bits = open.data() + size_t(y) * size_t(rowWords);
    const QRgb appliedBytes = match.applied.ToRgba();
    const bool excludeApplied = match.excludeApplied && Color::FromRgba(appliedBytes) == match.applied;
    int x = 0;
#ifdef __SSE2__
    const __m128i ref4 = _mm_set1_epi32(int(match.reference));
    const __m128i tol4 = _mm_set1_epi8(char(uint8_t(std::clamp(match.tolerance, 0, 255))));
    const __m128i rgbLanes = _mm_set1_epi32(0x00ffffff);
    const __m128i alphaLane = _mm_set1_epi32(int(0xff000000u));
    const __m128i applied4 = _mm_set1_epi32(int(appliedBytes));
    const __m128i zero4 = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i d = _mm_or_si128(_mm_subs_epu8(v, ref4), _mm_subs_epu8(ref4, v));
        __m128i ok = _mm_cmpeq_epi32(_mm_and_si128(_mm_subs_epu8(d, tol4), rgbLanes), zero4);
        if (match.needsAlpha)
            ok = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(v, alphaLane), zero4), ok);
        if (excludeApplied)
            ok = _mm_andnot_si128(_mm_cmpeq_epi32(v, applied4), ok);
        const uint64_t m = uint64_t(unsigned(_mm_movemask_ps(_mm_castsi128_ps(ok))));
        bits[x >> 6] |= m << (x & 63);
    }
#endif
    for (; x < width; ++x)
        if (match(row[x]))
            bits[x >> 6] |= uint64_t(1) << (x & 63);
}

bool SpanFill::Run(int seedX, int seedY, QImage* output, const Paint& paint)
{
    visited.assign(size_t(rowWords) * size_t(height), 0);
    bounds = QRect();
    if (seedX < 0 || seedY < 0 || seedX >= width || seedY >= height)
        return false;
    if (!match(TexturePixels::Row(picture, seedY)[seedX]))
        return false;
    open.assign(size_t(rowWords) * size_t(height), 0);
    std::vector<uint8_t> ready(size_t(height), 0);

    const int w = width;
    const int h = height;
    std::vector<Segment> stack;
    const auto push = [&](int y, int x1, int x2, int dy) {
        if (y >= 0 && y < h)
            stack.push_back({y, x1, x2, dy});
    };
    int minX = seedX, maxX = seedX, minY = seedY, maxY = seedY;
    // Row by row outwards from the seed: each popped segment scans its row once over the
    // parent's run, grows runs sideways, and sends the parts that stick out beyond the parent
    // back towards the parent's row. "Open" bits are the matching pixels not yet filled.
    push(seedY + 1, seedX, seedX, 1);
    push(seedY, seedX, seedX, -1);
    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        if (!ready[size_t(s.y)]) {
            MatchRow(s.y);
            ready[size_t(s.y)] = 1;
        }
        uint64_t* openRow = open.data() + size_t(s.y) * size_t(rowWords);
        uint64_t* filledRow = visited.data() + size_t(s.y) * size_t(rowWords);
        int x = s.x1;
        int l;
        if ((openRow[x >> 6] >> (x & 63)) & 1u) {
            l = LastZeroBefore(openRow, x) + 1;
            if (l < s.x1)
                push(s.y - s.dy, l, s.x1 - 1, -s.dy);
        } else {
            l = x = FirstOne(openRow, x + 1, s.x2);
            if (x > s.x2)
                continue;
        }
        while (true) {
            x = FirstZero(openRow, l, w); // one past the run
            Range<false>(openRow, l, x - 1);
            Range<true>(filledRow, l, x - 1);
            minX = std::min(minX, l), maxX = std::max(maxX, x - 1);
            minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
            push(s.y + s.dy, l, x - 1, s.dy);
            if (x - 1 > s.x2)
                push(s.y - s.dy, s.x2 + 1, x - 1, -s.dy);
            l = x = FirstOne(openRow, x + 1, s.x2);
            if (x > s.x2)
                break;
        }
    }
    bounds = QRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    open = {};
    if (output && paint.kind != Paint::Kind::Nothing)
        Write(*output, paint);
    return true;
}

void SpanFill::Write(QImage& output, const Paint& paint) const
{
    // One pass in memory order: the output streams through the cache once.
    const auto type = DrawTools::DrawType(paint.type);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        QRgb* out = TexturePixels::Row(output, y);
        const QRgb* in = TexturePixels::Row(picture, y);
        const uint64_t* words = visited.data() + size_t(y) * size_t(rowWords);
        for (int wi = bounds.left() >> 6; wi <= bounds.right() >> 6; ++wi) {
            uint64_t word = words[wi];
            const int x0 = wi << 6;
            if (word == ~uint64_t(0) && paint.kind == Paint::Kind::Constant) {
                std::fill(out + x0, out + x0 + 64, paint.constant);
                continue;
            }
            while (word) {
                const int x = x0 + __builtin_ctzll(word);
                word &= word - 1;
                if (paint.kind == Paint::Kind::Constant)
                    out[x] = paint.constant;
                else
                    DrawTools::ApplyColor(Color::FromRgba(in[x] & 0x00ffffffu), paint.apply, out[x], type);
            }
        }
    }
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
