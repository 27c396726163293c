/*
 * Decides a rename in two steps: the title rule of ProjectManager runs first and its failure is
 * returned unchanged, then a linear search looks for another project with the same name.
 */
#include "navigation/titlebar/ProjectTitleRule.h"

#include "core/ProjectManager.h"

namespace VEXO::Navigation {

bool ProjectTitleRule::SameName(const QString& a, const QString& b)
{
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

Result ProjectTitleRule::CheckRename(const QString& newName, const QString& projectId,
                                     const std::vector<std::shared_ptr<ProjectData>>& projects)
{
    if (Result r = ProjectManager::CheckTitle(newName); !r)
        return r;
    // The project's own id is skipped, so changing "Film" to "film" is accepted. Null entries are
    // passed over.
    for (const auto& other : projects)
        if (other && other->id != projectId && SameName(other->name, newName))
            return Result::Fail(QStringLiteral("TO_name_exists"), QStringLiteral("project %1 is named so").arg(other->id));
    return Result::Ok();
}

} // namespace VEXO::Navigation
