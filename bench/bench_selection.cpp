// Selection under load: a tap on a page of 24 panels holding 5 pictures each (the ray cast
// through the view, the stack of what lies there, the outline moved onto the front-most
// picture), and the outline's follow step each frame. Aim: a tap well within one 60 Hz frame
// (16.7 ms). Fixed sizes; time per operation is printed. Runs offscreen on a temporary data
// folder with a real project store.
#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/ItemOutline.h"
#include "content/ItemOutlineManager.h"
#include "core/ActionStack.h"
#include "core/FrameClock.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/FrameData.h"
#include "core/records/PageData.h"
#include "core/records/UserData.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"

#include <QApplication>
#include <QDir>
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

// The editor on a view at the reference canvas size with the page open and the selection's
// managers, as scene 1 has them.
struct OpenEditor {
    Utilities::ActionStack ring;
    PageEditor editor;
    VEXO::Editor::Global::EditorManager focus;
    Utilities::ItemOutlineManager outlines;
    Utilities::CaseSelector selector;
    VEXO::Editor::Disposition::EditorView view;

    OpenEditor()
    {
        editor.Start();
        editor.SetView(&view);
        view.resize(1366, 768);
        view.show();
        selector.SetView(&view);
        editor.SelectPage(Page(editor));
        QCoreApplication::processEvents();
    }
    // The canvas point over the front-most picture of case i.
    QPointF Over(int i)
    {
        auto* c = editor.Renderer()->Cases().at(std::size_t(i));
        const QPointF scene = c->ContentAnchor()->mapToScene(QPointF(16, 12));
        return view.viewport()->mapTo(&view, view.mapFromScene(scene));
    }
};

// Taps alternate between two panels far apart: each is a new sequence that casts a ray, takes
// the stack, deselects the last picture and selects the front-most one there.
void BM_TapOnBusyPage(benchmark::State& state)
{
    Shared();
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
    Shared();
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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
