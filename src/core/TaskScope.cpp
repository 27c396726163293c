/*
 * Tracks running tasks through weak references, so the scope can cancel them without keeping
 * finished ones alive.
 */
#include "core/TaskScope.h"

#include "core/FrameClock.h"

#include <algorithm>

namespace VEXO {

Task TaskScope::Start(Task task)
{
    // Prunes ended entries, which would otherwise pile up.
    std::erase_if(tasks_, [](const auto& weak) {
        auto s = weak.lock();
        return !s || s->status != detail::TaskState::Status::Running;
    });
    if (task.Running())
        tasks_.push_back(task.State());
    return task;
}

void TaskScope::CancelAll()
{
    // Emptied before killing, so code run by a kill cannot change the list being walked.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& weak : tasks)
        if (auto state = weak.lock())
            FrameClock::Main().Kill(state);
}

std::size_t TaskScope::RunningCount() const
{
    return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& weak) {
        auto s = weak.lock();
        return s && s->status == detail::TaskState::Status::Running;
    });
}

} // namespace VEXO
