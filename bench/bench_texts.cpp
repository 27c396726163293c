// Texts under load: a page of 24 panels holding 4 texts each (each panel a different face,
// sizes 14..32, the four alignments, two lines of French words), laid out (the renderer
// rebuilding the page with its pools warm), drawn once at the reference canvas size, and the
// two together. Aim: laying out and drawing within one 60 Hz frame (16.7 ms). Fixed words and
// sizes; time per operation is printed. Runs offscreen on a temporary data folder.
#include "content/CaseContent.h"
#include "content/TextFonts.h"
#include "content/TextItem.h"
#include "core/records/FrameData.h"
#include "core/records/PageData.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace VEXO;
using Editor::TextFonts;
using Editor::Disposition::PageEditor;
using Editor::Disposition::PageRenderer;
using Editor::Graph::CaseNode;
using Serialization::PageData;

namespace {

// The folder is created on the first call, and as a static it is removed only at program exit,
// after main's locals, including the QApplication, are gone.
QTemporaryDir& DataDir()
{
    static QTemporaryDir dir;
    return dir;
}

// 6 rows of 4 cases on a 650 x 800 page, 4 texts in each.
std::shared_ptr<PageData> Page(PageEditor& editor)
{
    // The inner loop's index picks both the words and the alignment, so a given sentence has the
    // same alignment in every panel.
    static const QString words[] = {QStringLiteral("Bonjour « é » ! Où est la clé ?"),
                                    QStringLiteral("Déjà l'été, ça alors…"),
                                    QStringLiteral("Ouvre la fenêtre\net regarde"),
                                    QStringLiteral("Plus vite que ça !")};
    auto page = editor.NewPage(Serialization::ProjectData::Format::WAFFLE);
    auto& graph = *page->graph;
    CaseNode* first = graph.FindCaseById(graph.GetOrderedCase().front());
    std::vector<CaseNode*> rows{first};
    for (CaseNode* r : first->SplitV(6))
        rows.push_back(r);
    for (CaseNode* r : rows)
        r->SplitH(4);
    page->frames.emplace();
    int n = 0;
    for (const QUuid& id : graph.GetOrderedCase()) {
        auto f = std::make_shared<Serialization::FrameData>();
        f->nodeId = id;
        // n keeps counting across panels while i restarts, so the third panel holds texts 8 to 11.
        // Face, size and weight follow n and therefore vary from text to text, even inside one
        // panel.
        for (int i = 0; i < 4; ++i, ++n) {
            auto t = std::make_shared<Serialization::TextData>();
            t->text = words[i];
            t->font = TextFonts::MemberName(n % TextFonts::Count);
            // Sizes go up in steps of two and repeat every ten texts: n = 0 gives 14, n = 9 gives
            // 32, n = 10 gives 14 again.
            t->fontSize = 14 + (n % 10) * 2;
            t->textAlign = i;
            t->bold = n % 3 == 0;
            t->depth = i;
            t->transform = std::make_shared<Serialization::TransformData>();
            // The four texts sit at y = 30, 10, -10 and -30. They are 20 apart but 40 high, so
            // neighbouring boxes overlap.
            t->transform->position = std::make_shared<Serialization::Vector3Data>(0.f, float(30 - 20 * i), 0.f);
            t->transform->rotation = std::make_shared<Serialization::QuaternionData>(0.f, 0.f, 0.f, 1.f);
            t->transform->scale = std::make_shared<Serialization::Vector3Data>(1.f, 1.f, 1.f);
            t->transform->dimension = std::make_shared<Serialization::Vector2Data>(140.f, 40.f);
            f->texts->push_back(t);
        }
        page->frames->push_back(f);
    }
    return page;
}

// Scales the page to a height of 768 and keeps its proportions: a 650 x 800 page covers 768 * 650
// / 800 = 624 pixels of the target's width, and the rest is left untouched. The target is not
// cleared, so repeated calls paint over the last result.
void Draw(PageRenderer& renderer, QImage& target)
{
    const QRectF area = renderer.PageItem()->sceneBoundingRect();
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.Scene()->render(&painter, QRectF(0, 0, 768 * area.width() / area.height(), 768), area);
}

// The renderer lives outside the loop, so each Hydrate after the first works on one that already
// holds the page.
void BM_LayOutPage24x4(benchmark::State& state)
{
    PageEditor editor;
    auto page = Page(editor);
    PageRenderer renderer;
    for (auto _ : state) {
        renderer.Hydrate(page, false);
        benchmark::DoNotOptimize(renderer.Cases().data());
    }
    // Counted from the renderer's cases after the timing, so the report shows what was really laid
    // out: 24 panels of 4 texts make 96.
    std::size_t texts = 0;
    for (auto* c : renderer.Cases())
        texts += c->Content()->Texts().size();
    state.counters["texts"] = double(texts);
}
BENCHMARK(BM_LayOutPage24x4)->Unit(benchmark::kMicrosecond);

void BM_DrawPage24x4(benchmark::State& state)
{
    PageEditor editor;
    auto page = Page(editor);
    PageRenderer renderer;
    // The layout is done once before the loop, which leaves only painting in the measured time.
    renderer.Hydrate(page, false);
    QImage target(1366, 768, QImage::Format_ARGB32_Premultiplied);
    Draw(renderer, target); // glyph caches warm, as in a running editor
    for (auto _ : state)
        Draw(renderer, target);
}
BENCHMARK(BM_DrawPage24x4)->Unit(benchmark::kMicrosecond);

void BM_LayOutAndDrawPage24x4(benchmark::State& state)
{
    PageEditor editor;
    auto page = Page(editor);
    PageRenderer renderer;
    QImage target(1366, 768, QImage::Format_ARGB32_Premultiplied);
    // One untimed layout and drawing come first, so the loop measures repeated work rather than
    // first use.
    renderer.Hydrate(page, false);
    Draw(renderer, target);
    for (auto _ : state) {
        renderer.Hydrate(page, false);
        Draw(renderer, target);
    }
}
BENCHMARK(BM_LayOutAndDrawPage24x4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The data folder is set before the fonts are registered and before any benchmark builds an
    // editor. The BENCHMARK lines only register functions at start-up; their bodies run inside
    // RunSpecifiedBenchmarks, while app is still alive.
    qputenv("VEXO_DATA_DIR", DataDir().path().toLocal8Bit());
    TextFonts::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
