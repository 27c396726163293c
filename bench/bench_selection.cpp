// Selection under load: a tap on a page of 24 panels holding 5 pictures each (the ray cast
// through the view, the stack of what lies there, the outline moved onto the front-most
// picture), and the outline's follow step each frame. Aim: a tap well within one 60 Hz frame
// (16.7 ms). Fixed sizes; time per operation is printed. Runs offscreen on a temporary data
// folder with a real project store.

#include "BusyPage.h"
#include "content/AssetItem.h"
#include "content/ItemOutline.h"

#include <benchmark/benchmark.h>

using namespace VEXO;
using namespace VEXO::Bench;

namespace {

// Taps alternate between two panels far apart: each is a new sequence that casts a ray, takes
// the stack, deselects the last picture and selects the front-most one there.
void BM_TapOnBusyPage(benchmark::State& state)
{
    OpenEditor e;
    const QPointF a = e.Over(0), b = e.Over(23);
    bool flip = false;
    for (auto _ : state) {
        e.selector.HandleClick(flip ? a : b);
        flip = !flip;
    }
    state.counters["stack"] = double(e.selector.ItemStack().size());
}
BENCHMARK(BM_TapOnBusyPage)->Unit(benchmark::kMicrosecond);

// The outline's follow step on a selected picture that moves every frame.
void BM_OutlineFollow(benchmark::State& state)
{
    OpenEditor e;
    e.selector.HandleClick(e.Over(5));
    auto* picture = dynamic_cast<VEXO::Editor::AssetItem*>(e.focus.GetCurrentObject());
    Utilities::ItemOutline* outline = e.outlines.Outline();
    float x = 0;
    for (auto _ : state) {
        if (picture)
            picture->SetLocalPosition({x = x > 20 ? 0 : x + 1, 0, 0});
        outline->Follow();
    }
}
BENCHMARK(BM_OutlineFollow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
