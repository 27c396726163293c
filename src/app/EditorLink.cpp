#include "app/EditorLink.h"

#include "core/Log.h"
#include "core/ProjectManager.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateManager.h"
#include "navigation/creation/EditorEntry.h"

#include <algorithm>

namespace VEXO::App {

using Editor::Disposition::PageEditor;
using Step = Navigation::StateManager::ProjectCreationStep;

EditorLink::EditorLink(Navigation::ProjectManager& projects, PageEditor& editor) : projects_(projects), editor_(editor)
{
    steps_ = Navigation::StateManager::OnStepChanged.Subscribe([this](Step step) { HandleStep(static_cast<int>(step)); });
}

EditorLink::~EditorLink() = default;

bool EditorLink::EditsOpenProject() const
{
    const auto project = projects_.ActiveProject();
    const auto page = editor_.CurrentPage();
    if (!project || !page || !project->pages)
        return false;
    return std::find(project->pages->begin(), project->pages->end(), page) != project->pages->end();
}

Result EditorLink::SaveOpenWork()
{
    if (!projects_.IsProjectSelected())
        return Result::Ok();
    return EditsOpenProject() ? editor_.Save() : projects_.SaveActiveScript();
}

void EditorLink::SelectFirstPage()
{
    const auto project = projects_.ActiveProject();
    if (!project)
        return;
    if (!project->pages || project->pages->empty())
        projects_.LoadPages();
    if (project->pages && !project->pages->empty()) {
        // Opening a page announces page editing again; that announcement finds it open.
        selecting_ = true;
        editor_.SelectPage(project->pages->front());
        selecting_ = false;
    }
}

void EditorLink::HandleStep(int step)
{
    if (selecting_ || (step != PageEditor::EDITION_PAGE && step != PageEditor::EDITION_PROJECT)
        || !projects_.IsProjectSelected() || EditsOpenProject())
        return;
    // Reached with the footer's Next rather than the last creation step's button: the project
    // may have no page yet, so it gets its pages the same way first.
    const auto project = projects_.ActiveProject();
    const auto& hooks = Navigation::EditorEntry::GetHooks();
    if ((!project->pagesId || project->pagesId->empty()) && hooks.generatePages)
        if (Result made = hooks.generatePages(); !made)
            Log::Error(QStringLiteral("Pages of %1 could not be made: %2").arg(project->id, made.detail));
    if (step != PageEditor::EDITION_PAGE) {
        // The project view lists the pages: read them when nothing read them yet (a project
        // walked here from its creation steps).
        if (!project->pages && project->pagesId && !project->pagesId->empty())
            projects_.LoadPages();
        editor_.RefreshList();
        return;
    }
    // The editor picks its style for the project, and opens the page itself when it has one.
    selecting_ = true;
    editor_.RefreshEditorStatus();
    selecting_ = false;
    if (projects_.IsProjectSelected() && !EditsOpenProject())
        SelectFirstPage();
}

} // namespace VEXO::App
