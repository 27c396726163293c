#include "navigation/creation/EditorEntry.h"

#include "core/Log.h"
#include "core/ProjectManager.h"
#include "navigation/StateManager.h"

namespace VEXO::Navigation {

using Format = Serialization::ProjectData::Format;
using ProjectType = Serialization::ProjectData::ProjectType;

EditorEntry::Outcome EditorEntry::Enter()
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project)
        return {Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no open project to edit"))};
    if (!hooks_.generatePages)
        return {Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no page editor plugged in"))};
    if (Result r = hooks_.generatePages(); !r)
        return {r};
    if (hooks_.refreshEditor)
        hooks_.refreshEditor();
    // The editor closes a project whose pages it cannot open; nothing more to do then.
    if (pm->ActiveProject() != project)
        return {Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("the editor closed the project"))};

    // Short and endless projects open their page in the editor itself.
    if (pm->IsShortProject() || project->format == Format::INFINITE_SCROLLER)
        return {Remember(*pm)};
    const std::size_t pages = project->pages ? project->pages->size() : 0;
    if (pages != 1) {
        if (StateManager* steps = StateManager::Instance())
            steps->NextStep(); // writes the record itself
        return {Result::Ok()};
    }
    if (hooks_.selectFirstPage)
        hooks_.selectFirstPage();
    return {Remember(*pm), project->projectType == ProjectType::EXPLORE};
}

Result EditorEntry::Remember(ProjectManager& pm)
{
    // Opening the page moves the flow without a write; the project must reopen in the editor,
    // not at the last creation step.
    Result r = pm.WriteActiveProjectRecord();
    if (!r)
        Log::Warning(QStringLiteral("The editing step was not stored: %1").arg(r.detail));
    return Result::Ok();
}

void EditorEntry::PreCutPage(int nbCase)
{
    if (hooks_.preCutPage)
        hooks_.preCutPage(nbCase);
    else
        Log::Warning(QStringLiteral("Pre-cut asked without a page editor"));
}

} // namespace VEXO::Navigation
