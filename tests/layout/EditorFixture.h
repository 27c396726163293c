#pragma once

#include "core/ActionStack.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/UserData.h"
#include "core/serialization/BinaryFormatter.h"
#include "layout/EditorWorkspace.h"
#include "layout/disposition/Face.h"
#include "layout/disposition/Segment.h"
#include "layout/disposition/Vertice.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"
#include "support/Box.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Testing {

using Editor::Disposition::PageEditor;
using Editor::Disposition::PageRenderer;
using Editor::Disposition::WCase;
using Editor::Graph::CaseNode;
using Editor::Graph::PageGraph;
using Serialization::FrameData;
using Serialization::PageData;
using Serialization::ProjectData;
using Format = ProjectData::Format;
using HandleType = Editor::Disposition::Handle::HandleType;

// The corners of a whole page graph, from its root.
inline Box RootBox(const PageGraph& graph) { return BoxOf(graph.root); }

// Gives every leaf of the page's graph that has no panel record a fresh one.
inline void AddMissingFrames(PageData& page)
{
    if (!page.frames)
        page.frames.emplace();
    for (const QUuid& id : page.graph->GetOrderedCase()) {
        bool found = false;
        for (const auto& f : *page.frames)
            found = found || f->nodeId == id;
        if (!found) {
            auto f = std::make_shared<FrameData>();
            f->nodeId = id;
            page.frames->push_back(f);
        }
    }
}

// The undo ring, the project store and a started page editor on a fresh data folder, with a
// profile; alerts are recorded instead of shown.
class EditorTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        QDir().mkpath(DataPath() + QStringLiteral("/VEXOProjects/Users"));
        users = std::make_unique<Navigation::UserManager>(false);
        projects = std::make_unique<Navigation::ProjectManager>(false);
        ring = std::make_unique<Utilities::ActionStack>();
        projects->Start();
        users->Start();
        Serialization::UserData user;
        user.name = QStringLiteral("Tester");
        user.iconPath = QStringLiteral("");
        users->NewUser(user);
        users->SelectUser(user);
        RestartEditor();
    }
    // A fresh page editor, as a new scene has it.
    void RestartEditor()
    {
        editor.reset();
        editor = std::make_unique<PageEditor>(settings);
        PageEditor::Hooks hooks;
        hooks.alert = [this](const QString& title, const QString& text, const QString& button) {
            alerts << title + QStringLiteral(" | ") + text + QStringLiteral(" | ") + button;
        };
        hooks.goToStep = [this](int step) { steps.push_back(step); };
        editor->SetHooks(hooks);
        editor->Start();
    }
    void TearDown() override
    {
        editor.reset();
        ring.reset();
        projects.reset();
        users.reset();
        DataDirTest::TearDown();
    }

    // A page made by the editor's defaults and shaped by `shape` (which splits its first leaf),
    // with one panel record per leaf.
    std::shared_ptr<PageData> MakePage(Format format, const std::function<void(CaseNode*)>& shape = {})
    {
        auto page = editor->NewPage(format);
        if (shape)
            shape(page->graph->FindCaseById(page->graph->GetOrderedCase().front()));
        AddMissingFrames(*page);
        return page;
    }

    // Writes a project with these pages into the profile's folder, as a saved project is.
    std::shared_ptr<ProjectData> StoreProject(Format format, const std::vector<std::shared_ptr<PageData>>& pages,
                                              int step = PageEditor::EDITION_PAGE)
    {
        return EditorWorkspace::Store(*projects, format, ProjectData::ProjectType::FREE, pages, step);
    }

    // An endless page of full-span cases of the given sizes along its growth direction: rows
    // 650 wide growing down (vertical), or columns 800 high growing right. No margins, no gutter.
    std::shared_ptr<PageData> EndlessPage(const std::vector<float>& sizes, bool vertical)
    {
        auto page = editor->NewPage(Format::INFINITE_SCROLLER);
        page->gutterWidth = 0;
        page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 0;
        const HandleType along = vertical ? HandleType::VERTICAL : HandleType::HORIZONTAL;
        auto graph = std::make_shared<PageGraph>();
        CaseNode* first = graph->CreateFullSizeCase(vertical ? QVector2D(650, sizes[0]) : QVector2D(sizes[0], 800));
        graph->Init(first);
        auto* root = static_cast<Editor::Graph::SplitNode*>(graph->root);
        root->orientation = root->splitType = along;
        first->orientation = along;
        float total = sizes[0];
        for (std::size_t i = 1; i < sizes.size(); ++i) {
            graph->InsertNew(QVector2D(sizes[i], sizes[i]));
            total += sizes[i];
        }
        page->graph = graph;
        page->width = vertical ? 650 : total;
        page->height = vertical ? total : 800;
        page->frames.emplace();
        AddMissingFrames(*page);
        return page;
    }
    // Opens an infinite-scroll project of that orientation (no stored pages) and the page.
    void OpenEndless(std::shared_ptr<PageData> page, bool vertical)
    {
        auto project = std::make_shared<ProjectData>();
        project->id = vertical ? QStringLiteral("e0e0e0") : QStringLiteral("e1e1e1");
        project->format = Format::INFINITE_SCROLLER;
        project->isOrientationVertical = vertical;
        project->pagesId.emplace();
        QDir().mkpath(projects->ProjectsPath() + QLatin1Char('/') + project->id);
        ASSERT_TRUE(projects->OpenProject(project));
        editor->SelectPage(std::move(page));
    }
    // The leaf at place i of the open page's reading order.
    CaseNode* Leaf(int i) const
    {
        auto graph = editor->Renderer()->GetGraph();
        return graph->FindCaseById(graph->GetOrderedCase().at(std::size_t(i)));
    }

    Editor::EditorSettings settings;
    std::unique_ptr<Navigation::UserManager> users;
    std::unique_ptr<Navigation::ProjectManager> projects;
    std::unique_ptr<Utilities::ActionStack> ring;
    std::unique_ptr<PageEditor> editor;
    QStringList alerts;
    std::vector<int> steps;
};

} // namespace VEXO::Testing
