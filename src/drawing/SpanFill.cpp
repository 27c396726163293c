#include "drawing/SpanFill.h"

#include "core/TexturePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
    : picture(picture), match(match), width(picture.width()), height(picture.height())
{
}

bool SpanFill::Run(int seedX, int seedY)
{
    visited.assign(size_t(width) * size_t(height), 0);
    spans.clear();
    bounds = QRect();
    if (seedX < 0 || seedY < 0 || seedX >= width || seedY >= height)
        return false;
    if (!match(TexturePixels::Row(picture, seedY)[seedX]))
        return false;

    const QRgb appliedBytes = match.applied.ToRgba();
    const bool simple = !match.excludeApplied;
    // The same test as Match, with the reference's bytes held in registers.
    const int rr = qRed(match.reference), rg = qGreen(match.reference), rb = qBlue(match.reference);
    const int tol = match.tolerance;
    const bool needsAlpha = match.needsAlpha;
    const auto matches = [&](QRgb p) {
        if (needsAlpha && qAlpha(p) == 0)
            return false;
        if (unsigned(qRed(p) - rr + tol) > unsigned(2 * tol) || unsigned(qGreen(p) - rg + tol) > unsigned(2 * tol)
            || unsigned(qBlue(p) - rb + tol) > unsigned(2 * tol))
            return false;
        return simple || p != appliedBytes || !(Color::FromRgba(p) == match.applied);
    };

    int minX = seedX, maxX = seedX, minY = seedY, maxY = seedY;
    std::vector<int> stack;
    stack.push_back(seedY * width + seedX);
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        if (visited[size_t(index)])
            continue;
        const int y = index / width;
        const int x = index - y * width;
        const QRgb* row = TexturePixels::Row(picture, y);
        uint8_t* seen = visited.data() + size_t(y) * size_t(width);
        int x0 = x, x1 = x;
        while (x0 > 0 && !seen[x0 - 1] && matches(row[x0 - 1]))
            --x0;
        while (x1 < width - 1 && !seen[x1 + 1] && matches(row[x1 + 1]))
            ++x1;
        std::fill(seen + x0, seen + x1 + 1, uint8_t(1));
        spans.push_back({y, x0, x1});
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        // One seed per run of matching pixels in the rows below and above.
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            const QRgb* nrow = TexturePixels::Row(picture, ny);
            const uint8_t* nseen = visited.data() + size_t(ny) * size_t(width);
            bool inRun = false;
            for (int i = x0; i <= x1; ++i) {
                const bool m = !nseen[i] && matches(nrow[i]);
                if (m && !inRun)
                    stack.push_back(ny * width + i);
                inRun = m;
            }
        }
    }
    bounds = QRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    return true;
}

void SpanFill::PreviewSeeds(int seedX, int seedY, std::vector<QVector2D>& border, std::vector<QVector2D>& core) const
{
    border.clear();
    core.clear();
    if (spans.empty())
        return;
    // The region turned column-major, so each column walk reads contiguous bytes; the padding
    // keeps columns from landing on the same cache sets when the height is a power of two.
    const int stride = height + 64;
    std::vector<uint8_t> open(size_t(width) * size_t(stride), 0);
    for (const Span& s : spans)
        for (int x = s.x0; x <= s.x1; ++x)
            open[size_t(x) * size_t(stride) + size_t(s.y)] = 1;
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
