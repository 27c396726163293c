#include "app/CreationScreens.h"

#include "app/EditorLink.h"
#include "app/SceneOne.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "layout/editor/PageEditor.h"
#include "navigation/creation/CompositionSelector.h"
#include "navigation/creation/CreationData.h"
#include "navigation/creation/EditorEntry.h"
#include "navigation/creation/FormatStepScreen.h"
#include "navigation/creation/FreeModeScreen.h"
#include "navigation/creation/ValidationScreen.h"
#include "navigation/titlebar/ProjectBar.h"
#include "navigation/titlebar/ProjectBarMobile.h"

namespace VEXO::App {

CreationScreens* CreationScreens::Add(SceneOne& scene, Navigation::ProjectManager& projects,
                                      Editor::Disposition::PageEditor& editor, EditorLink& link)
{
    using Navigation::CreationData;
    const CreationData& data = CreationData::Packaged();
    for (CreationData::Step step : CreationData::FormatSteps())
        scene.AddPage(new Navigation::FormatStepScreen(step, data));
    scene.AddPage(new Navigation::CompositionSelector(data));
    scene.AddPage(new Navigation::FreeModeScreen(data));
    scene.AddPage(new Navigation::ValidationScreen(data));
    if (GameManager::IsMobileVersion())
        scene.AddChrome(new Navigation::ProjectBarMobile);
    else
        scene.AddChrome(new Navigation::ProjectBar);

    Navigation::EditorEntry::Hooks hooks;
    // Until the page generator lands, a new project gets the editor's blank page for its format;
    // pages it already has are kept.
    hooks.generatePages = [&projects, &editor] {
        const auto project = projects.ActiveProject();
        if (!project)
            return Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no open project"));
        if (!project->pagesId || project->pagesId->empty()) {
            auto page = editor.NewPage(project->format, project->isOrientationVertical);
            page->pageNumber = 1;
            projects.AddPage(page, -1);
        }
        return projects.SaveActiveProject();
    };
    hooks.refreshEditor = [&editor] { editor.RefreshEditorStatus(); };
    hooks.selectFirstPage = [&link] { link.SelectFirstPage(); };
    hooks.preCutPage = [&editor](int nbCase) { editor.PreCutPage(nbCase); };
    Navigation::EditorEntry::SetHooks(std::move(hooks));
    return new CreationScreens(scene.Canvas());
}

CreationScreens::~CreationScreens() { Navigation::EditorEntry::SetHooks({}); }

} // namespace VEXO::App
