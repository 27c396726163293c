// A picture dragged by hand on a busy page: 24 panels holding 5 pictures each (120 items),
// 60 frames of a mouse drag through the touch service, each frame the clock step (the
// selector, the outline's follow and handles, every item's step) and a repaint of the view.
// Aim: a frame under a quarter of a 60 Hz frame (4.2 ms). Fixed sizes; time per frame is
// printed. Runs offscreen on a temporary data folder with a real project store.

#include "BusyPage.h"
#include "core/FrameClock.h"

#include <benchmark/benchmark.h>

using namespace VEXO;
using namespace VEXO::Bench;

namespace {

// One iteration is one frame of a 60-frame drag (press, 58 moves, release, then again).
void BM_DragPictureFrame(benchmark::State& state)
{
    OpenEditor e;
    const QPointF start = e.Over(9);
    e.selector.HandleClick(start);
    FrameClock::Main().Tick(1.0 / 60.0);
    int frame = 0;
    for (auto _ : state) {
        const QPointF at = start + QPointF(frame, frame / 2.0);
        if (frame == 0)
            e.touches.Press(TouchInput::MouseFinger, at);
        else if (frame == 59)
            e.touches.Release(TouchInput::MouseFinger, at);
        else
            e.touches.Move(TouchInput::MouseFinger, at);
        FrameClock::Main().Tick(1.0 / 60.0);
        e.view.viewport()->repaint();
        frame = (frame + 1) % 60;
    }
    state.counters["undo"] = double(e.ring.Current());
}
BENCHMARK(BM_DragPictureFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
