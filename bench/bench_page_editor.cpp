// The page editor under load: opening a page of 24 panels (the renderer alone, and the editor
// with its base undo snapshot), and one panel split with the undo snapshot it writes. Fixed
// sizes; time per operation is printed. Runs offscreen on a temporary data folder.
#include "core/ActionStack.h"
#include "core/records/FrameData.h"
#include "core/records/PageData.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace VEXO;
using Editor::Disposition::PageEditor;
using Editor::Disposition::PageRenderer;
using Editor::Graph::CaseNode;
using Serialization::PageData;

namespace {

// 6 rows of 4 cases side by side: 24 panels on a 650 x 800 page.
std::shared_ptr<PageData> TwentyFourPanels(PageEditor& editor)
{
    auto page = editor.NewPage(Serialization::ProjectData::Format::WAFFLE);
    auto& graph = *page->graph;
    CaseNode* first = graph.FindCaseById(graph.GetOrderedCase().front());
    std::vector<CaseNode*> rows{first};
    for (CaseNode* r : first->SplitV(6))
        rows.push_back(r);
    for (CaseNode* r : rows)
        r->SplitH(4);
    page->frames.emplace();
    for (const QUuid& id : graph.GetOrderedCase()) {
        auto f = std::make_shared<Serialization::FrameData>();
        f->nodeId = id;
        page->frames->push_back(f);
    }
    return page;
}

void BM_HydratePage24(benchmark::State& state)
{
    PageEditor editor;
    auto page = TwentyFourPanels(editor);
    PageRenderer renderer;
    for (auto _ : state) {
        renderer.Hydrate(page, false);
        benchmark::DoNotOptimize(renderer.Cases().data());
    }
    state.counters["panels"] = static_cast<double>(renderer.Cases().size());
}
BENCHMARK(BM_HydratePage24)->Unit(benchmark::kMicrosecond);

void BM_SelectPage24(benchmark::State& state)
{
    Utilities::ActionStack ring;
    PageEditor editor;
    editor.Start();
    std::vector<std::shared_ptr<PageData>> pages{TwentyFourPanels(editor), TwentyFourPanels(editor)};
    std::size_t i = 0;
    for (auto _ : state)
        editor.SelectPage(pages[i++ % 2]); // another page each time: history cleared, base snapshot written
}
BENCHMARK(BM_SelectPage24)->Unit(benchmark::kMicrosecond);

void BM_SplitWithSnapshot(benchmark::State& state)
{
    Utilities::ActionStack ring;
    PageEditor editor;
    editor.Start();
    for (auto _ : state) {
        state.PauseTiming();
        editor.SelectPage(TwentyFourPanels(editor));
        auto* view = editor.Renderer()->Cases().front();
        state.ResumeTiming();
        benchmark::DoNotOptimize(view->SplitH());
    }
}
BENCHMARK(BM_SplitWithSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("VEXO_DATA_DIR", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
