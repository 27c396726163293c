#include "app/EditorLink.h"

#include "core/ProjectManager.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateManager.h"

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
    if (selecting_ || step != PageEditor::EDITION_PAGE || !projects_.IsProjectSelected() || EditsOpenProject())
        return;
    SelectFirstPage();
}

} // namespace VEXO::App
