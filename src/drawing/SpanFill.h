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
// writes. Rows are walked left to right, the order the picture lies in memory.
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
    // One filled run of a row, bounds inclusive.
    struct Span {
        int y;
        int x0;
        int x1;
    };

    // `picture` must be in the shared format and outlive the fill.
    SpanFill(const QImage& picture, const Match& match);

    // Fills from pixel (seedX, seedY), which must lie in the picture. False, with nothing
    // filled, when the seed itself does not match.
    bool Run(int seedX, int seedY);

    const std::vector<Span>& Spans() const { return spans; }
    // One byte per pixel, bottom row first: non-zero where filled.
    const std::vector<uint8_t>& Visited() const { return visited; }
    // Bounding box of the filled pixels (bottom-up), empty when nothing was filled.
    QRect Bounds() const { return bounds; }

    // The fill preview's report: the seeds a column-by-column span fill of the same region
    // would pop (it walks each column down then up, pushing the first pixel of every run it
    // meets in the columns beside it), split into those on the region's border and those
    // inside it, in the order popped.
    void PreviewSeeds(int seedX, int seedY, std::vector<QVector2D>& border, std::vector<QVector2D>& core) const;

private:
    const QImage& picture;
    Match match;
    int width;
    int height;
    std::vector<uint8_t> visited;
    std::vector<Span> spans;
    QRect bounds;
};

} // namespace VEXO::Drawings
