/*
 * Adds the creation pages and the title bar to the scene, then lends the page editor to the
 * creation flow through the callbacks of EditorEntry. The callbacks refer to the project store,
 * the editor and the link without owning them. The returned object marks how long they may be
 * used: it belongs to the canvas, and its destructor takes them back.
 */
#include "app/CreationScreens.h"

#include "app/EditorLink.h"
#include "app/SceneOne.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "export/ExportManager.h"
#include "layout/editor/PageEditor.h"
#include "navigation/creation/CompositionSelector.h"
#include "navigation/creation/CreationData.h"
#include "navigation/creation/EditorEntry.h"
#include "navigation/creation/FormatStepScreen.h"
#include "navigation/creation/FreeModeScreen.h"
#include "navigation/creation/ValidationScreen.h"
#include "navigation/titlebar/ProjectBar.h"
#include "navigation/titlebar/ProjectBarMobile.h"
#include "script/PageGenerator.h"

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
    // A new project gets the pages the generator makes from its format and script, with their
    // thumbnails; pages it already has are kept.
    hooks.generatePages = [&projects, &editor] {
        const auto project = projects.ActiveProject();
        if (!project)
            return Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no open project"));
        // A missing id list and an empty one both mean that the project has no pages yet.
        if (!project->pagesId || project->pagesId->empty()) {
            Scripting::PageGenerator::Pages pages = Scripting::PageGenerator().GeneratePages();
            project->pages = pages;
            using Utilities::Export::ExportManager;
            // Without a rig the project still gets its pages, just no thumbnails. The list refresh
            // is the export's completion callback, so nothing here may count on it having run.
            if (ExportManager* rig = ExportManager::Instance())
                rig->ExportPages(pages, ExportManager::Quality::THUMBNAIL, [&editor] { editor.RefreshList(); });
        }
        // Reached for kept pages too, so the hook's result is that of the save in both cases.
        return projects.SaveActiveProject();
    };
    hooks.refreshEditor = [&editor] { editor.RefreshEditorStatus(); };
    hooks.selectFirstPage = [&link] { link.SelectFirstPage(); };
    hooks.preCutPage = [&editor](int nbCase) { editor.PreCutPage(nbCase); };
    Navigation::EditorEntry::SetHooks(std::move(hooks));
    return new CreationScreens(scene.Canvas());
}

// Empty hooks replace the lambdas, whose references would dangle once the project store, the
// editor or the link is gone.
CreationScreens::~CreationScreens() { Navigation::EditorEntry::SetHooks({}); }

} // namespace VEXO::App
