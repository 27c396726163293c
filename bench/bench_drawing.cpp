// Raster work at editor scale on 2048 x 2048 pictures, fixed seeds: the paint bucket beside
// OpenCV's 4-connected fixed-range floodFill on flat, striped and noisy pictures (the same
// seed and tolerance; OpenCV's mask is cleared inside the timing, as every caller must), the
// bucket with its preview report as the editor runs it, and a 200-point pen stroke at size 64
// (one segment per pointer move, the whole-picture merge at the end), reported per move.
#include "core/TexturePixels.h"
#include "drawing/DrawTools.h"

#include <benchmark/benchmark.h>

#ifdef VEXO_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include <cmath>
#include <random>

using namespace VEXO;
using namespace VEXO::Drawings;

namespace {

// Side of each picture and layer in pixels, so a full fill covers 2048 x 2048 = 4,194,304 pixels.
constexpr int Size = 2048;

// Tolerance is kept in byte steps, as OpenCV takes it. The paint bucket gets it divided by 255, so
// 20 becomes about 0.078.
struct Scene {
    const char* name;
    int tolerance; // byte steps
};
// The index is the `kind` of MakePicture and the argument of the benchmarks, so order and count
// must match both and the DenseRange(0, 2) registrations.
const Scene Scenes[] = {{"flat", 0}, {"striped", 20}, {"noisy", 30}};

QImage MakePicture(int kind)
{
    QImage picture(Size, Size, QImage::Format_ARGB32);
    // A fixed seed gives the same noise on each run. Offsets of -30 to 30 put the noisy channels
    // between 98 and 158.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> noise(-30, 30);
    for (int y = 0; y < Size; ++y) {
        QRgb* row = TexturePixels::Row(picture, y);
        for (int x = 0; x < Size; ++x) {
            // Kind 1 draws black lines on every 64th column and 97th row, broken at each 16th
            // pixel so a fill can pass through. The bands between differ by 20 per channel,
            // exactly the tolerance of "striped", so a fill from either band accepts both.
            if (kind == 0)
                row[x] = qRgba(90, 140, 200, 255);
            else if (kind == 1)
                row[x] = ((x % 64 == 0 && y % 16 != 0) || (y % 97 == 0 && x % 16 != 0)) ? qRgba(0, 0, 0, 255)
                         : ((x + 2 * y) / 5) % 2      ? qRgba(100, 120, 140, 255)
                                                      : qRgba(120, 140, 160, 255);
            else
                row[x] = qRgba(128 + noise(random), 128 + noise(random), 128 + noise(random), 255);
        }
    }
    return picture;
}

// All three pictures are made on the first call, which the benchmarks make before their timed
// loops, and then shared read-only.
const QImage& PictureOf(int kind)
{
    static const QImage pictures[3] = {MakePicture(0), MakePicture(1), MakePicture(2)};
    return pictures[kind];
}

// The centre of pixel (1000, 1000). The OpenCV benchmark cuts it to whole numbers and so starts
// from the same pixel.
const QVector2D Seed(1000.5f, 1000.5f);
const Color Applied{0.1f, 0.2f, 0.3f, 0.5f};

void BM_PaintBucket(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const QImage& picture = PictureOf(kind);
    QImage layer(Size, Size, QImage::Format_ARGB32);
    // Cleared once, outside the timing. Later iterations paint over the result of the one before.
    layer.fill(0u);
    QRect filled;
    for (auto _ : state) {
        filled = DrawTools::PaintBucket(layer, picture, Seed, float(Scenes[kind].tolerance) / 255.f, Applied,
                                        DrawTools::DrawType::Replace);
        benchmark::DoNotOptimize(layer.constBits());
    }
    state.SetLabel(Scenes[kind].name);
    // Area of the rectangle around the fill, not the number of filled pixels, so it does not
    // compare with OpenCV's filled_px.
    state.counters["bounds_px"] = double(filled.width()) * filled.height();
}

void BM_PaintBucketWithPreview(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const QImage& picture = PictureOf(kind);
    QImage layer(Size, Size, QImage::Format_ARGB32);
    layer.fill(0u);
    size_t points = 0;
    for (auto _ : state) {
        // Passing the callback is the only difference from the plain bucket benchmark. It keeps
        // just the total length of the two point lists.
        DrawTools::PaintBucket(layer, picture, Seed, float(Scenes[kind].tolerance) / 255.f, Applied,
                               DrawTools::DrawType::Replace,
                               [&](QVector2D, const std::vector<QVector2D>& b, const std::vector<QVector2D>& c) {
                                   points = b.size() + c.size();
                               });
    }
    state.SetLabel(Scenes[kind].name);
    state.counters["reported"] = double(points);
}

#ifdef VEXO_HAVE_OPENCV
void BM_OpenCvFloodFill(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const QImage& picture = PictureOf(kind);
    // floodFill takes one or three channels, so alpha is dropped. Nothing is lost, as each picture
    // is opaque.
    cv::Mat bgr(Size, Size, CV_8UC3);
    for (int y = 0; y < Size; ++y) {
        // Read through the same row access MakePicture writes with, so the seed's coordinates mean
        // the same pixel here.
        const QRgb* row = TexturePixels::Row(picture, y);
        for (int x = 0; x < Size; ++x)
            bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(qBlue(row[x])), uchar(qGreen(row[x])), uchar(qRed(row[x])));
    }
    // OpenCV requires a mask one pixel larger than the picture on each side.
    cv::Mat mask(Size + 2, Size + 2, CV_8UC1);
    const int k = Scenes[kind].tolerance;
    int area = 0;
    for (auto _ : state) {
        // Non-zero mask pixels block the fill, so a mask left from the last iteration would stop
        // the next one at the seed.
        mask.setTo(0);
        // Fixed range compares each pixel with the seed, not its neighbour. Mask-only leaves `bgr`
        // unchanged, so the new colour is ignored and each iteration fills the same input; 1 << 8
        // writes 1 into the mask.
        area = cv::floodFill(bgr, mask, cv::Point(int(Seed.x()), int(Seed.y())), cv::Scalar(), nullptr,
                             cv::Scalar(k, k, k), cv::Scalar(k, k, k),
                             4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8));
        benchmark::DoNotOptimize(mask.data);
    }
    state.SetLabel(Scenes[kind].name);
    state.counters["filled_px"] = area;
}
BENCHMARK(BM_OpenCvFloodFill)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_PaintBucket)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBucketWithPreview)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 200 pointer moves along a loop across the picture, size 64: each move draws one segment into
// the stroke layer; the drag end merges the stroke layer into the picture and empties it.
void BM_PenStroke200(benchmark::State& state)
{
    QImage picture(Size, Size, QImage::Format_ARGB32);
    picture.fill(0xffffffffu);
    QImage layer(Size, Size, QImage::Format_ARGB32);
    const Color ink{0.1f, 0.1f, 0.6f, 1.f};
    // The ink's colour in bytes with zero alpha: 0.1 x 255 rounds to 26 and 0.6 x 255 is 153. Keep
    // it in step with `ink`.
    const QRgb emptyLayer = qRgba(26, 26, 153, 0);
    std::vector<QVector2D> points;
    for (int i = 0; i < 200; ++i) {
        // The path starts at (1724, 1024) and stays within 740 pixels of the centre across and 600
        // up and down, clear of the edges.
        const double t = i / 200.0 * 2 * M_PI;
        points.push_back(QVector2D(float(1024 + 700 * std::cos(t) + 40 * std::sin(7 * t)),
                                   float(1024 + 600 * std::sin(2 * t))));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The first iteration needs this clear, and it is kept out of the timing. The clear after
        // the merge is timed, as part of the drag end.
        layer.fill(emptyLayer);
        state.ResumeTiming();
        QVector2D begin = points.front();
        // Each segment starts where the last one ended, so the stroke has no gaps.
        for (size_t i = 1; i < points.size(); ++i) {
            DrawTools::DrawLine(layer, begin, points[i], ink, 64.f, DrawTools::DrawType::Replace, 0.f);
            begin = points[i];
        }
        DrawTools::ApplyTextureDumb(picture, layer, DrawTools::DrawType::Interpolate);
        layer.fill(emptyLayer);
        benchmark::DoNotOptimize(picture.constBits());
    }
    // An inverted rate is time divided by count: an iteration of 20 ms shows as 0.1 ms per move,
    // with the merge and the clear shared among the moves.
    state.counters["per_move"] = benchmark::Counter(double(state.iterations()) * 200.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PenStroke200)->Unit(benchmark::kMillisecond);

} // namespace

// The library's own main is enough: these benchmarks work on QImage pixels and open no window.
BENCHMARK_MAIN();
