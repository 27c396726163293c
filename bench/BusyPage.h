#pragma once

// The busy page the editing benchmarks share: a data folder with a profile, an open project and
// five pictures in its store; a page of 24 panels holding up to 5 pictures each; the editor on a
// view at the reference canvas size with the selection's managers, as scene 1 has them. Fixed
// sizes and colours, so two runs compare.
#include "assets/AssetManager.h"
#include "content/ItemOutlineManager.h"
#include "core/ActionStack.h"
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
#include "ui/TouchInput.h"

#include "BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace VEXO::Bench {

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

inline Workspace& SharedWorkspace()
{
    // Kept to the end of the process: saving the store during static destruction would run
    // after the serializer's scratch document is gone.
    static Workspace* w = new Workspace;
    return *w;
}

// 6 rows of 4 cases side by side, `perPanel` pictures in each: 120 pictures on a 650 x 800 page.
inline std::shared_ptr<Serialization::PageData> BusyPage(Editor::Disposition::PageEditor& editor, int perPanel = 5)
{
    auto page = editor.NewPage(Serialization::ProjectData::Format::WAFFLE);
    auto& graph = *page->graph;
    Editor::Graph::CaseNode* first = graph.FindCaseById(graph.GetOrderedCase().front());
    std::vector<Editor::Graph::CaseNode*> rows{first};
    for (Editor::Graph::CaseNode* r : first->SplitV(6))
        rows.push_back(r);
    for (Editor::Graph::CaseNode* r : rows)
        r->SplitH(4);
    page->frames.emplace();
    for (const QUuid& id : graph.GetOrderedCase()) {
        auto f = std::make_shared<Serialization::FrameData>();
        f->nodeId = id;
        for (int i = 0; i < perPanel; ++i) {
            auto a = std::make_shared<Serialization::AssetData>();
            a->sourceId = SharedWorkspace().pictures[std::size_t(i)];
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

// The editor on a view at the reference canvas size with the busy page open and the
// selection's managers and the touch service, as scene 1 has them.
struct OpenEditor {
    Utilities::ActionStack ring;
    Editor::Disposition::PageEditor editor;
    Editor::Global::EditorManager focus;
    Utilities::ItemOutlineManager outlines;
    Utilities::CaseSelector selector;
    TouchInput touches;
    Editor::Disposition::EditorView view;

    OpenEditor()
    {
        SharedWorkspace();
        editor.Start();
        editor.SetView(&view);
        view.resize(1366, 768);
        view.show();
        selector.SetView(&view);
        selector.Start();
        editor.SelectPage(BusyPage(editor));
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

} // namespace VEXO::Bench
