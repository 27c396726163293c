// Panel content under load: opening a page of 24 panels holding 5 pictures each (the renderer
// alone with its pools warm, and the editor with its base undo snapshot) and drawing it once
// at the reference canvas size. Aim: opening and drawing within one 60 Hz frame (16.7 ms).
// Fixed sizes and colours; time per operation is printed. Runs offscreen on a temporary data
// folder with a real project store.
#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "core/ActionStack.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/FrameData.h"
#include "core/records/PageData.h"
#include "core/records/UserData.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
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

// A data folder with a profile, an open project and five pictures in its store.
struct Workspace {
    QTemporaryDir dir;
    std::unique_ptr<Navigation::UserManager> users;
    std::unique_ptr<Navigation::ProjectManager> projects;
    std::unique_ptr<Navigation::AssetManager> store;
    std::vector<QUuid> pictures;

    Workspace()
    {
        qputenv("VEXO_DATA_DIR", dir.path().toLocal8Bit());
        QDir().mkpath(dir.path() + QStringLiteral("/VEXOProjects/Users"));
        users = std::make_unique<Navigation::UserManager>();
        projects = std::make_unique<Navigation::ProjectManager>();
        users->Start();
        projects->Start();
        Serialization::UserData user;
        user.name = QStringLiteral("Bench");
        user.iconPath = QStringLiteral("");
        users->NewUser(user);
        users->SelectUser(user);
        store = std::make_unique<Navigation::AssetManager>();
        store->toast = [](const QString&, bool) {};
        store->loadingOverlay = [](bool, std::function<void()> work) {
            if (work)
                work();
        };
        store->Start();
        projects->CreateNewProject(QStringLiteral("Bench"), Serialization::ProjectData::Format::WAFFLE);
        projects->NewShortProject();
        for (int i = 0; i < 5; ++i) {
            QImage image(800 + 40 * i, 600 - 30 * i, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(60 * i, 180, 220));
            QPainter p(&image);
            p.fillRect(0, 0, image.width() / 3, image.height(), QColor(30, 30, 30));
            p.end();
            Serialization::AssetSourceData record;
            record.sourceAdress = QStringLiteral("bench%1.png").arg(i);
            store->AddNewLocalAsset(record, image);
            pictures.push_back(record.id);
        }
    }
};

Workspace& Shared()
{
    static Workspace w;
    return w;
}

// 6 rows of 4 cases side by side, 5 pictures in each: 120 pictures on a 650 x 800 page.
std::shared_ptr<PageData> Page(PageEditor& editor, int perPanel = 5)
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
        for (int i = 0; i < perPanel; ++i) {
            auto a = std::make_shared<Serialization::AssetData>();
            a->sourceId = Shared().pictures[std::size_t(i)];
            a->depth = i;
            a->transform = std::make_shared<Serialization::TransformData>();
            a->transform->position = std::make_shared<Serialization::Vector3Data>(float(i * 8 - 16), float(i * 6 - 12), 0.f);
            a->transform->rotation = std::make_shared<Serialization::QuaternionData>(0.f, 0.f, 0.f, 1.f);
            a->transform->scale = std::make_shared<Serialization::Vector3Data>(i % 2 ? -1.f : 1.f, 1.f, 1.f);
            a->transform->dimension = std::make_shared<Serialization::Vector2Data>(90.f, 60.f);
            f->assets->push_back(a);
        }
        page->frames->push_back(f);
    }
    return page;
}

void BM_HydratePage24x5(benchmark::State& state)
{
    Shared();
    PageEditor editor;
    auto page = Page(editor);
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
    Shared();
    Utilities::ActionStack ring;
    PageEditor editor;
    editor.Start();
    std::vector<std::shared_ptr<PageData>> pages{Page(editor), Page(editor)};
    std::size_t i = 0;
    for (auto _ : state)
        editor.SelectPage(pages[i++ % 2]); // another page each time: history cleared, base snapshot written
}
BENCHMARK(BM_SelectPage24x5)->Unit(benchmark::kMicrosecond);

// Arg: pictures per panel (0 gives the cost of the panels alone).
void BM_DrawPage24(benchmark::State& state)
{
    Shared();
    PageEditor editor;
    auto page = Page(editor, int(state.range(0)));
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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
