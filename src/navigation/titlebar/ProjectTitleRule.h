#pragma once

#include "core/Result.h"
#include "core/records/ProjectData.h"

#include <QString>

#include <memory>
#include <vector>

namespace VEXO::Navigation {

// Whether an open project may take a new title: the store's title rule (not blank, at most 40
// characters, no control or format characters), and no other project of the profile already
// bears it, whatever the case and surrounding blanks ("TO_name_exists").
class ProjectTitleRule {
public:
    using ProjectData = Serialization::ProjectData;

    static Result CheckRename(const QString& newName, const QString& projectId,
                              const std::vector<std::shared_ptr<ProjectData>>& projects);
    static bool SameName(const QString& a, const QString& b);
};

} // namespace VEXO::Navigation
