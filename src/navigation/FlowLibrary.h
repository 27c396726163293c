#pragma once

#include "core/Result.h"
#include "core/records/ProjectData.h"
#include "navigation/StateManager.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace VEXO::Navigation {

class UserFlow;

// The six step lists: the creation flow and one flow per project type, read from the
// packaged "flows.json" and checked (each list present, not empty, known step names).
class FlowLibrary {
public:
    using Step = StateManager::ProjectCreationStep;
    using ProjectType = Serialization::ProjectData::ProjectType;

    std::shared_ptr<UserFlow> creation;
    std::shared_ptr<UserFlow> shortFlow;
    std::shared_ptr<UserFlow> longFlow;
    std::shared_ptr<UserFlow> freeFlow;
    std::shared_ptr<UserFlow> discoveryFlow;
    std::shared_ptr<UserFlow> exploreFlow;

    // Reads `path`; on failure `out` is left as it was and the result says why.
    static Result Load(const QString& path, FlowLibrary& out);
    static Result Parse(const QByteArray& json, FlowLibrary& out);
    // Reads the packaged "flows.json".
    static Result LoadPackaged(FlowLibrary& out);
    static QString PackagedPath();
    // One-step lists for a build whose flow file is broken, so no list is ever empty.
    static FlowLibrary Fallback();

    // The flow of a project type; null for NONE.
    std::shared_ptr<UserFlow> ForType(ProjectType type) const;
    // Whether the list of `type` holds `step`.
    bool TypeListHolds(ProjectType type, Step step) const;
    // The names of the steps that the list of `type` lacks, e.g. to check that every result
    // of the project store's stored-step remap for that type is a step of its list.
    QStringList MissingFromTypeList(ProjectType type, const std::vector<Step>& steps) const;
};

} // namespace VEXO::Navigation
