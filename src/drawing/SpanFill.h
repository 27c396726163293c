#pragma once

#include "drawing/Color.h"

#include <QImage>
#include <QRect>
#include <QVector2D>

#include <cstdint>
#include <vector>

namespace VEXO::Drawings {

// The region search behind the paint bucket and the magic wand: the pixels 4-connected to a seed
// whose rgb lies within a tolerance of the seed's. A visited map keeps each pixel filled once, so
// the search always completes (comb-like regions included) and never depends on what the fill
// writes. Each row touched is tested once, whole, into a bit row; the search then works on
// bits, and the output is written in one pass in memory order.
class SpanFill {
public:
    // What a pixel must be to belong to the region, compared in byte steps.
    struct Match {
        QRgb reference = 0;
        int tolerance = 0;           // largest byte difference per channel that matches
        bool needsAlpha = false;     // the wand (and the erasing bucket) skip transparent pixels
        bool excludeApplied = false; // the colouring bucket skips pixels already of its colour
        Color applied;

        // The byte steps a tolerance of 0 to 1 takes: k/255 takes k.
        static int ToleranceSteps(float threshold);
        bool operator()(QRgb pixel) const;
    };
    // What the fill writes over each filled pixel of an output picture of the same size.
    struct Paint {
        enum class Kind { Nothing, Constant, Blend };
        Kind kind = Kind::Nothing;
        QRgb constant = 0; // Constant: this value
        Color apply;       // Blend: ApplyColor((the pixel's rgb, alpha 0), apply, type)
        int type = 0;      // a DrawProperties::DrawType value
    };

    // `picture` must be in the shared format and outlive the fill.
    SpanFill(const QImage& picture, const Match& match);

    // Fills from pixel (seedX, seedY), writing `paint` into `output` (null, or a picture of
    // the same size in the shared format). False, with nothing filled, when the seed lies
    // outside the picture or does not match.
    bool Run(int seedX, int seedY, QImage* output, const Paint& paint);
    bool Run(int seedX, int seedY) { return Run(seedX, seedY, nullptr, Paint()); }
    bool IsFilled(int x, int y) const
    {
        return (visited[size_t(y) * size_t(rowWords) + size_t(x >> 6)] >> (x & 63)) & 1u;
    }
    // Bounding box of the filled pixels (bottom-up), empty when nothing was filled.
    QRect Bounds() const { return bounds; }

    // The fill preview's report: the seeds a column-by-column span fill of the same region
    // would pop (it walks each column down then up, pushing the first pixel of every run it
    // meets in the columns beside it), split into those on the region's border and those
    // inside it, in the order popped.
    void PreviewSeeds(int seedX, int seedY, std::vector<QVector2D>& border, std::vector<QVector2D>& core) const;

private:
    void MatchRow(int y);
    void Write(QImage& output, const Paint& paint) const;

    const QImage& picture;
    Match match;
    int width;
    int height;
    // One bit per pixel, rows of rowWords words, bottom row first: small enough to stay in
    // cache while the picture streams past.
    int rowWords;
    std::vector<uint64_t> visited;
    std::vector<uint64_t> open; // during a run: matching pixels not yet filled
    QRect bounds;
};

} // namespace VEXO::Drawings
