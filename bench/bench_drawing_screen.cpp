// The drawing editor on screen: a 200-point pen stroke at size 64 on a 2048 x 2048 picture, each
// pointer move delivered to the canvas view as the platform does and followed by the repaint of
// what it asked for (at the opening zoom, 0.25, and at zoom 1). Aim: a move under a quarter of a
// 60 Hz frame (4.2 ms). The whole-canvas repaint is timed beside it for comparison. Fixed seed
// and sizes; time per move is printed. Runs offscreen.
#include "drawing/screen/AssetEditorManager.h"
#include "drawing/screen/CanvasView.h"

#include "BenchMain.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VEXO;
using namespace VEXO::Drawings;

namespace {

QImage Noisy(int side)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    std::mt19937 random(7u);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = qRgba(int(random() % 256), int(random() % 256), int(random() % 256), 255);
    }
    return picture;
}

// The 200 points of a wavy stroke across the picture (picture pixels, top-down).
std::vector<QPointF> Stroke()
{
    std::vector<QPointF> points;
    for (int i = 0; i < 200; ++i)
        points.emplace_back(100.0 + i * 9.0, 1024.0 + 600.0 * std::sin(i / 20.0));
    return points;
}

struct Screen {
    AssetEditorManager editor;
    Screen(double zoom)
    {
        editor.Initialise(Noisy(2048), [](const QImage&) {});
        editor.UpdateZoomStatus(zoom);
        editor.Properties().SelectRoundTool();
        editor.Properties().SelectSize(64);
        editor.show();
        QCoreApplication::processEvents();
    }
    void Send(QEvent::Type type, QPointF picturePoint, Qt::MouseButtons buttons)
    {
        CanvasView* view = editor.Canvas();
        const QPointF at = picturePoint * editor.Zoom();
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
};

void StrokeMoves(benchmark::State& state, double zoom, bool whole)
{
    Screen s(zoom);
    const std::vector<QPointF> points = Stroke();
    CanvasView* view = s.editor.Canvas();
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == 0)
            s.Send(QEvent::MouseButtonPress, points[0], Qt::LeftButton);
        view->ResetRepaintLog();
        s.Send(QEvent::MouseMove, points[i], Qt::LeftButton);
        view->repaint(whole ? view->rect() : view->RepaintUnion());
        if (++i == points.size()) {
            s.Send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
            i = 0;
        }
    }
    state.counters["undo"] = double(s.editor.Editor().UndoCount());
}

void BM_StrokeMoveZoomQuarter(benchmark::State& state) { StrokeMoves(state, 0.25, false); }
void BM_StrokeMoveZoomOne(benchmark::State& state) { StrokeMoves(state, 1.0, false); }
void BM_StrokeMoveWholeRepaintZoomQuarter(benchmark::State& state) { StrokeMoves(state, 0.25, true); }
BENCHMARK(BM_StrokeMoveZoomQuarter)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_StrokeMoveZoomOne)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_StrokeMoveWholeRepaintZoomQuarter)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char** argv) { return VEXO::Bench::RunBenchmarks(argc, argv); }
