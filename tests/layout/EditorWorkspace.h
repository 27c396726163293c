/*
 * Builds sample pages in memory and saves them as a project on disk. RowsPage cuts one full-page
 * case into rows and columns, then gives each resulting case a frame tied to it by id. Store takes
 * such pages, saves each under its own id and lists those ids in the project it returns. Both
 * functions are static and keep no state between calls, so a page must be complete before it goes
 * to Store.
 */
#pragma once

#include "core/ProjectManager.h"
#include "core/records/PageData.h"
#include "core/records/ProjectData.h"
#include "core/serialization/SerialisationManager.h"
#include "layout/graph/PageGraph.h"

#include <QColor>
#include <QDir>

#include <memory>
#include <vector>

namespace VEXO::Testing {

// Writes projects with pages into the active profile's folder, as saved projects are, so the
// editor and the application open them through the project store.
class EditorWorkspace {
public:
    using PageData = Serialization::PageData;
    using ProjectData = Serialization::ProjectData;

    // A page of rows; row i holds cols[i] cases side by side. Page units, 650 x 800.
    static std::shared_ptr<PageData> RowsPage(const std::vector<int>& cols, int margin = 20, int gutter = 10)
    {
        auto page = std::make_shared<PageData>();
        page->id = QUuid::createUuid();
        page->width = 650;
        page->height = 800;
        page->gutterWidth = gutter;
        page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = margin;
        page->pageColor = std::make_shared<Serialization::ColorData>(QColor(255, 255, 255));
        page->graph = std::make_shared<Editor::Graph::PageGraph>();
        // The case has the same size as the page set above; change the two together.
        Editor::Graph::CaseNode* first = page->graph->CreateFullSizeCase(QVector2D(650, 800));
        page->graph->Init(first);
        // SplitV returns only the new cases, so the first one is put in by hand as row 0. The list
        // therefore has at least one entry, and cols must too, since cols[0] is read.
        std::vector<Editor::Graph::CaseNode*> rows{first};
        if (cols.size() > 1)
            for (auto* leaf : first->SplitV(static_cast<int>(cols.size())))
                rows.push_back(leaf);
        // Columns are cut only after all rows exist, so each split spans a whole row. With cols
        // {2, 1, 3}, SplitV(3) makes three rows, row 1 stays whole, and the page ends with six
        // cases.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (cols[i] > 1)
                rows[i]->SplitH(cols[i]);
        page->frames.emplace();
        int n = 0;
        const QColor tints[] = {QColor(255, 244, 214), QColor(222, 238, 255), QColor(226, 246, 228),
                                QColor(252, 228, 236), QColor(237, 231, 246), QColor(255, 236, 210)};
        for (const QUuid& id : page->graph->GetOrderedCase()) {
            auto f = std::make_shared<Serialization::FrameData>();
            f->nodeId = id;
            f->frameNumber = n;
            // The divisor matches the number of tints: frame 6 takes the first one again.
            f->backgroundColor = std::make_shared<Serialization::ColorData>(tints[n % 6]);
            f->borderColor = std::make_shared<Serialization::ColorData>(QColor(28, 28, 30));
            f->borderWidth = 4;
            page->frames->push_back(f);
            ++n;
        }
        return page;
    }

    // Writes "project.xml" and one page file per page under the profile's "Projects" folder.
    static std::shared_ptr<ProjectData> Store(Navigation::ProjectManager& projects, ProjectData::Format format,
                                              ProjectData::ProjectType type,
                                              const std::vector<std::shared_ptr<PageData>>& pages, int step)
    {
        auto project = std::make_shared<ProjectData>();
        project->id = QUuid::createUuid().toString(QUuid::Id128).left(6);
        project->name = QStringLiteral("Strip ") + project->id;
        project->description = QStringLiteral("");
        project->format = format;
        project->projectType = type;
        project->creationStepState = step;
        // Both lists are optional, so they are created here; the loop below appends to the first,
        // and the second stays present but empty.
        project->pagesId.emplace();
        project->charactersId.emplace();
        const QString folder = projects.ProjectsPath() + QLatin1Char('/') + project->id;
        QDir().mkpath(folder + QStringLiteral("/Pages"));
        for (const auto& p : pages) {
            project->pagesId->push_back(p->id);
            Serialization::SerialisationManager::SaveBinary(
                folder + QStringLiteral("/Pages/") + p->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo"), *p);
        }
        // Saved after the loop because only then does pagesId hold every page, in the order given.
        Serialization::SerialisationManager::SaveProject(folder + QStringLiteral("/project.xml"), *project);
        return project;
    }
};

} // namespace VEXO::Testing
