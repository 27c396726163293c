// Panel content under load: opening a page of 24 panels holding 5 pictures each (the renderer
// alone with its pools warm, and the editor with its base undo snapshot) and drawing it once
// at the reference canvas size. Aim: opening and drawing within one 60 Hz frame (16.7 ms).
// Fixed sizes and colours; time per operation is printed. Runs offscreen on a temporary data
// folder with a real project store.

#include "BusyPage.h"
#include "content/CaseContent.h"

#include <QGraphicsScene>

#include <benchmark/benchmark.h>

using namespace VEXO;
using namespace VEXO::Bench;
using Editor::Disposition::PageEditor;
using Editor::Disposition::PageRenderer;
using Serialization::PageData;

namespace {

void BM_HydratePage24x5(benchmark::State& state)
{
    SharedWorkspace();
    PageEditor editor;
    auto page = BusyPage(editor);
    PageRenderer renderer;
    for (auto _ : state) {
        renderer.Hydrate(page, false);
        benchmark::DoNotOptimize(renderer.Cases().data());
    }
    std::size_t pictures = 0;
    for (auto* c : renderer.Cases())
        pictures += c->Content()->AssetList().size();
    state.counters["pictures"] = double(pictures);
}
BENCHMARK(BM_HydratePage24x5)->Unit(benchmark::kMicrosecond);

void BM_SelectPage24x5(benchmark::State& state)
{
    SharedWorkspace();
    Utilities::ActionStack ring;
    PageEditor editor;
    editor.Start();
    std::vector<std::shared_ptr<PageData>> pages{BusyPage(editor), BusyPage(editor)};
    std::size_t i = 0;
    for (auto _ : state)
        editor.SelectPage(pages[i++ % 2]); // another page each time: history cleared, base snapshot written
}
BENCHMARK(BM_SelectPage24x5)->Unit(benchmark::kMicrosecond);

// Arg: pictures per panel (0 gives the cost of the panels alone).
void BM_DrawPage24(benchmark::State& state)
{
    SharedWorkspace();
    PageEditor editor;
    auto page = BusyPage(editor, int(state.range(0)));
    PageRenderer renderer;
    renderer.Hydrate(page, false);
    QImage target(1366, 768, QImage::Format_ARGB32_Premultiplied);
    const QRectF area = renderer.PageItem()->sceneBoundingRect();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.Scene()->render(&painter, QRectF(0, 0, 1366 * area.width() / area.height() * 768 / 1366, 768), area);
    }
}
BENCHMARK(BM_DrawPage24)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
