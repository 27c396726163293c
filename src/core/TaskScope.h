#pragma once

#include "core/Task.h"

#include <memory>
#include <vector>

namespace VEXO {

// The owner of tasks started by one screen object: destroying the scope cancels them,
// so a task never runs on behalf of an object that is gone.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { CancelAll(); }

    // Adopts a started task; returns it for joining or inspection.
    Task Start(Task task);
    void CancelAll();
    std::size_t RunningCount() const;

private:
    std::vector<std::weak_ptr<detail::TaskState>> tasks_;
};

} // namespace VEXO
