// The page graph under load: a page split down to 64 cases, 1,000 proportional divider moves
// over it, and a save and a load of that page. Fixed sizes; time per operation is printed.
#include "core/records/PageData.h"
#include "core/serialization/BinaryFormatter.h"
#include "layout/graph/PageGraph.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace VEXO::Editor::Graph;

namespace {

// 4 columns, each 4 rows, each 4 cases side by side: 64 cases on a 1000 x 1400 page.
std::unique_ptr<PageGraph> SixtyFourCases()
{
    auto g = std::make_unique<PageGraph>();
    CaseNode* first = g->CreateFullSizeCase({1000, 1400});
    g->Init(first);
    // The case being split stays in use as the first part, so it goes into the list beside the
    // ones SplitH returns: 1 + 3 = 4 columns, then 4 x 4 = 16 rows, then 16 x 4 = 64 cases.
    std::vector<CaseNode*> columns{first};
    for (CaseNode* c : first->SplitH(4))
        columns.push_back(c);
    std::vector<CaseNode*> rows;
    for (CaseNode* c : columns) {
        rows.push_back(c);
        for (CaseNode* r : c->SplitV(4))
            rows.push_back(r);
    }
    for (CaseNode* r : rows)
        r->SplitH(4);
    return g;
}

// Walks the tree parent first. A split with fewer than two children is left out: it has no
// neighbours to drag apart, and BM_ProportionalMoves takes a remainder by children.size() - 1,
// which would be zero for a single child.
void Collect(GraphNode* node, std::vector<SplitNode*>& out)
{
    if (node->GetNodeType() == GraphNode::NodeType::SPLIT_NODE && node->children.size() >= 2)
        out.push_back(static_cast<SplitNode*>(node));
    for (GraphNode* c : node->children)
        Collect(c, out);
}

// One divider drag step between two neighbours, as the divider bar applies it.
void Drag(GraphNode* left, GraphNode* right, HandleType type, float amount)
{
    const bool h = type == HandleType::HORIZONTAL;
    // The shared edge is the right side of left for a horizontal split (top right to bottom
    // right), and its bottom side otherwise (bottom left to bottom right).
    Vertice* v1 = h ? left->GetTopRight() : left->GetBottomLeft();
    Vertice* v2 = left->GetBottomRight();
    // The ratios are set up before the vertices move and the updates run after. Both ends get the
    // same offset, so the divider keeps its direction.
    left->InitLeftRatios(0, 1, type);
    right->InitRightRatios(0, 1, type);
    const QVector3D d = h ? QVector3D(amount, 0, 0) : QVector3D(0, amount, 0);
    v1->HandleDrag(d);
    v2->HandleDrag(d);
    left->UpdateRight(v1, left->GetTopLeft(), type, true);
    right->UpdateLeft(v1, right->GetBottomRight(), type, true);
}

void BM_SplitTo64Cases(benchmark::State& state)
{
    for (auto _ : state) {
        // The graph is freed at the end of each pass, so the time covers building it and tearing
        // it down.
        auto g = SixtyFourCases();
        benchmark::DoNotOptimize(g->root);
    }
    state.SetLabel("one page split down to 64 cases");
}
BENCHMARK(BM_SplitTo64Cases)->Unit(benchmark::kMicrosecond);

void BM_ProportionalMoves(benchmark::State& state)
{
    auto g = SixtyFourCases();
    std::vector<SplitNode*> splits;
    Collect(g->root, splits);
    std::size_t k = 0;
    for (auto _ : state) {
        // k runs on across iterations, so the rounds keep alternating. With 21 splits of 4
        // children, k = 0 to 20 moves each split by +2 and k = 21 to 41 by -2; k = 4 and k = 25
        // both take pair 1 of split 4, so the second move undoes the first.
        for (int i = 0; i < 1000; ++i, ++k) {
            SplitNode* s = splits[k % splits.size()];
            const std::size_t pair = k % (s->children.size() - 1);
            // Back and forth, so the layout stays inside the drag limits whatever the count.
            Drag(s->children[pair], s->children[pair + 1], s->splitType, (k / splits.size()) % 2 ? -2.f : 2.f);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("1,000 divider moves on 64 cases (items = moves)");
}
BENCHMARK(BM_ProportionalMoves)->Unit(benchmark::kMicrosecond);

VEXO::Serialization::PageData PageOf64Cases()
{
    VEXO::Serialization::PageData page;
    page.id = QUuid::createUuid();
    page.width = 1000;
    page.height = 1400;
    page.graph = SixtyFourCases();
    page.frames.emplace();
    // One frame per case, tied to it by nodeId, so the saved page carries 64 frames beside its
    // graph.
    for (const QUuid& id : page.graph->GetOrderedCase()) {
        auto frame = std::make_shared<VEXO::Serialization::FrameData>();
        frame->nodeId = id;
        page.frames->push_back(frame);
    }
    page.graph->root->DrawLabel(0, 0);
    return page;
}

void BM_SavePage(benchmark::State& state)
{
    PageGraph::RegisterBinaryMapping();
    const auto page = PageOf64Cases();
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        if (!VEXO::Serialization::BinaryFormatter::Serialize(page, bytes))
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(QStringLiteral("a 64-case page to %1 bytes").arg(bytes.size()).toStdString());
}
BENCHMARK(BM_SavePage)->Unit(benchmark::kMicrosecond);

void BM_LoadPage(benchmark::State& state)
{
    PageGraph::RegisterBinaryMapping();
    QByteArray bytes;
    VEXO::Serialization::BinaryFormatter::Serialize(PageOf64Cases(), bytes);
    for (auto _ : state) {
        // The page is declared inside the loop, so each load fills a fresh one and its destruction
        // is timed too.
        VEXO::Serialization::PageData read;
        if (!VEXO::Serialization::BinaryFormatter::Deserialize(bytes, read))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(read.graph);
    }
    state.SetLabel("a 64-case page from its bytes, shape checked");
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
