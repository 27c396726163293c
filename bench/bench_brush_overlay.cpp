// The brush preview over the canvas: 200 pointer moves of a size-64 pen outline across an
// 1100 x 700 viewport, each followed by the repaint it asked for, at zoom 1 and 4, bare and with
// a 2048 x 2048 fill preview shown under it. Aim: a small part of a 60 Hz frame per move. The
// whole-viewport repaint is timed beside it. Fixed points; the time column is the time per move. Runs offscreen.
#include "drawing/DrawProperties.h"
#include "drawing/ToolPreview.h"
#include "drawing/panels/BrushPreviewOverlay.h"

#include "BenchMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace VEXO;
using namespace VEXO::Drawings;

namespace {

struct Scene {
    DrawProperties properties;
    ToolPreview preview;
    QWidget viewport;
    BrushPreviewOverlay* overlay = nullptr;

    Scene(double zoom, bool zone)
    {
        QImage stamp(16, 16, QImage::Format_ARGB32);
        stamp.fill(qRgba(0, 0, 0, 128));
        properties.SetDrawTexture(stamp);
        preview.Start(&properties, Color{0.9f, 0.25f, 0.3f, 1.f}, Color::Clear());
        properties.SelectRoundTool();
        properties.SelectSize(64.f);
        viewport.resize(1100, 700);
        overlay = new BrushPreviewOverlay(preview, properties, &viewport);
        const int side = 2048;
        overlay->SetPictureToViewport([=](QPointF p) { return QPointF(p.x() * zoom, (side - p.y()) * zoom); }, zoom);
        if (zone) {
            std::vector<QVector2D> border, core;
            for (int y = 0; y < side; y += 2)
                for (int x = 0; x < side; x += 3)
                    (x % 64 == 0 ? border : core).emplace_back(float(x), float(y));
            preview.SetZonePreview(QVector2D(side, side), border, core);
            preview.DisplayZone();
        }
        viewport.show();
        QCoreApplication::processEvents();
    }
};

std::vector<QPointF> Moves()
{
    std::vector<QPointF> points;
    for (int i = 0; i < 200; ++i)
        points.emplace_back(60.0 + i * 5.0, 350.0 + 250.0 * std::sin(i / 15.0));
    return points;
}

void PointerMoves(benchmark::State& state, double zoom, bool zone, bool whole)
{
    Scene s(zoom, zone);
    const std::vector<QPointF> points = Moves();
    std::size_t i = 0;
    for (auto _ : state) {
        s.overlay->PointerMoved(points[i]);
        if (whole)
            s.overlay->repaint();
        else
            QCoreApplication::processEvents();
        i = (i + 1) % points.size();
    }
}

} // namespace

BENCHMARK_CAPTURE(PointerMoves, zoom1_outline, 1.0, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PointerMoves, zoom4_outline, 4.0, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PointerMoves, zoom1_over_fill_preview, 1.0, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PointerMoves, zoom1_over_fill_preview_whole_repaint, 1.0, true, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return VEXO::Bench::RunBenchmarks(argc, argv); }
