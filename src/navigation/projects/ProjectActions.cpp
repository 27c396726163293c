/*
 * Carries out the project screens' requests on the store: finding a project's folder and cover,
 * opening a project, creating one of a given type and saving a cover. Opening and creating share
 * one order: check the request, save the open work, close the active project, then go on. A failed
 * save stops both before anything is closed. Saving a cover writes the picture first and the
 * record second, and puts the old name back in memory if the record cannot be written.
 */
#include "navigation/projects/ProjectActions.h"

#include "core/Log.h"
#include "core/NameValidator.h"
#include "core/serialization/SerialisationManager.h"
#include "navigation/LeaveProject.h"
#include "navigation/StateManager.h"
#include "navigation/projects/ProjectCover.h"

#include <QFileInfo>

namespace VEXO::Navigation {

QString ProjectActions::ProjectFolder(const ProjectManager& store, const ProjectData& project)
{
    QString folder;
    // An empty projects path is refused before ChildPath is asked, so an id is never joined to an
    // empty base.
    if (store.ProjectsPath().isEmpty() || !NameValidator::ChildPath(store.ProjectsPath(), project.id, folder))
        return {};
    return folder;
}

QString ProjectActions::CoverPath(const ProjectManager& store, const ProjectData& project)
{
    return ProjectCover::Resolve(ProjectFolder(store, project), project.profileImagePath);
}

bool ProjectActions::Open(ProjectManager& store, std::shared_ptr<ProjectData> project, std::function<void(Result)> opened)
{
    if (!project)
        return false;
    if (const auto active = store.ActiveProject()) {
        // Ids are compared as well as pointers, because the list may hold its own copy of the open
        // project's record. On this path `opened` is not called.
        if (active == project || active->id == project->id) {
            if (StateManager* machine = StateManager::Instance())
                machine->OpenActiveProjectTab();
            return true;
        }
        if (!LeaveProject::SaveOpenWork())
            return false;
        store.CloseActiveProject();
    }
    // True means that the opening was requested; its outcome goes to `opened`.
    store.OpenExistingProject(std::move(project), std::move(opened));
    return true;
}

Result ProjectActions::CreateOfType(ProjectManager& store, ProjectType type, bool* alreadyTold)
{
    // Cleared first, so each early return leaves a definite value for the caller.
    if (alreadyTold)
        *alreadyTold = false;
    const auto pending = store.TemporaryProject();
    // This check comes before the open project is touched, so a missing or unnamed pending project
    // closes nothing.
    if (!pending || pending->id.isEmpty())
        return Result::Fail(QStringLiteral("TO_project_unnamed"), QStringLiteral("no pending project"));
    if (store.IsProjectSelected()) {
        if (Result saved = LeaveProject::SaveOpenWork(); !saved) {
            if (alreadyTold)
                *alreadyTold = true;
            return saved;
        }
        store.CloseActiveProject();
    }
    switch (type) {
    case ProjectType::SHORT:
        return store.NewShortProject();
    case ProjectType::LONG:
        return store.NewLongProject();
    case ProjectType::FREE:
        return store.NewFreeProject();
    case ProjectType::DISCOVER:
        return store.NewDiscoverProject();
    case ProjectType::EXPLORE:
        return store.NewExploreProject();
    case ProjectType::NONE:
        break;
    }
    return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project type"));
}

Result ProjectActions::SaveCover(const ProjectManager& store, ProjectData& project, const QImage& cover)
{
    const QString folder = ProjectFolder(store, project);
    const QString record = folder + QStringLiteral("/project.xml");
    // The record must already exist, so no picture is written into a folder that holds no project.
    if (folder.isEmpty() || !QFileInfo(record).isFile())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project folder for %1").arg(project.id));
    const QString file = ProjectCover::FileName(project.id);
    if (Result r = ProjectCover::Save(folder + QLatin1Char('/') + file, cover); !r) {
        Log::Error(QStringLiteral("Cover of %1 could not be written: %2").arg(project.id, r.detail));
        return Result::Fail(QStringLiteral("TO_save_failed"), r.detail);
    }
    // The open project's record is the one in memory: writing the list's copy of it could put
    // back what the open project has changed since.
    const auto active = store.ActiveProject();
    ProjectData& written = active && active->id == project.id ? *active : project;
    // Kept for the case where the record cannot be written: the project in memory then names the
    // same cover as the record last did.
    const QString previous = written.profileImagePath;
    written.profileImagePath = file;
    if (Result r = Serialization::SerialisationManager::SaveProject(record, written); !r) {
        written.profileImagePath = previous;
        return Result::Fail(QStringLiteral("TO_save_failed"), r.detail);
    }
    // When the open project's record was written, the caller's copy still needs the new name;
    // otherwise this sets the same value again.
    project.profileImagePath = file;
    return Result::Ok();
}

} // namespace VEXO::Navigation
