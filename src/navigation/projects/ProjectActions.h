#pragma once

#include "core/ProjectManager.h"
#include "core/Result.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace VEXO::Navigation {

// What the project screens ask of the project store, kept apart from the widgets: every way
// from one project to another saves the open work first and stays put when that fails, and a
// cover is written before the record names it.
class ProjectActions {
public:
    using ProjectData = Serialization::ProjectData;
    using ProjectType = ProjectData::ProjectType;

    // The folder of a listed project (the profile's "Projects"/id), or the empty text when the
    // id does not name a folder there.
    static QString ProjectFolder(const ProjectManager& store, const ProjectData& project);
    // The project's cover file, when its record names one that exists in its folder.
    static QString CoverPath(const ProjectManager& store, const ProjectData& project);

    // Opens a listed project behind the loading overlay. Another open project is saved
    // (LeaveProject) and closed first; false, with nothing changed, when that save fails.
    // The open project itself only brings its tab back.
    static bool Open(ProjectManager& store, std::shared_ptr<ProjectData> project, std::function<void(Result)> opened = {});

    // Gives the pending project its type and creates it, leaving the open project first.
    // A pending project without a name (none was made) fails and is left as it is.
    // `alreadyTold` is set when the user has been told of the failure (a failed save).
    static Result CreateOfType(ProjectManager& store, ProjectType type, bool* alreadyTold = nullptr);

    // Writes `cover` as id".png" in the project's folder, then the record naming it. On any
    // failure the record keeps its previous cover and nothing names a half-written file.
    static Result SaveCover(const ProjectManager& store, ProjectData& project, const QImage& cover);
};

} // namespace VEXO::Navigation
