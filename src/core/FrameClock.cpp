/*
 * Keeps suspended tasks moving by frame, wake time or predicate. The three wait calls go through
 * Add, Tick raises OnFrame and then resumes the tasks whose condition holds, and Kill destroys a
 * suspended body and wakes the tasks joined on it. A waiter's active flag, not its place in the
 * list, decides whether it may still run.
 */
#include "core/FrameClock.h"

#include <algorithm>

namespace VEXO {

using Status = detail::TaskState::Status;

namespace {
// Clock time is a sum of float steps; a wait of 0.25 s at 1/64 s steps must end on frame 16.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

FrameClock& FrameClock::Main()
{
    static FrameClock clock;
    return clock;
}

void FrameClock::Tick(double deltaSeconds)
{
    ++frame_;
    delta_ = deltaSeconds;
    time_ += deltaSeconds;
    OnFrame.Raise(deltaSeconds);

    // Resumed tasks can add waits, so the loop runs over a copy. A wait begun on frame 5 carries 5
    // and is passed over until frame 6, even if its time has already come.
    const auto snapshot = waiters_;
    for (const auto& waiter : snapshot) {
        if (!waiter->active || waiter->frame >= frame_)
            continue;
        bool ready = true;
        if (waiter->time >= 0.0)
            ready = time_ + kTimeEpsilon >= waiter->time;
        else if (waiter->predicate)
            ready = waiter->predicate();
        // The predicate may itself have killed this task.
        if (!ready || !waiter->active)
            continue;
        waiter->active = false;
        Resume(waiter->task);
    }
    std::erase_if(waiters_, [](const auto& w) { return !w->active; });
}

std::size_t FrameClock::WaitingCount() const
{
    return std::count_if(waiters_.begin(), waiters_.end(), [](const auto& w) { return w->active; });
}

void FrameClock::Reset()
{
    const auto snapshot = waiters_;
    for (const auto& waiter : snapshot)
        if (waiter->active)
            Kill(waiter->task);
    waiters_.clear();
    time_ = 0.0;
    delta_ = 0.0;
    frame_ = 0;
}

void FrameClock::Add(std::shared_ptr<Waiter> waiter)
{
    auto& task = waiter->task;
    // Cleared first, or Kill would only set cancelRequested again and the task, never queued,
    // would stay suspended.
    task->executing = false;
    if (task->cancelRequested) {
        Kill(task);
        return;
    }
    waiters_.push_back(std::move(waiter));
}

void FrameClock::WaitFrames(const std::shared_ptr<detail::TaskState>& task)
{
    Add(std::make_shared<Waiter>(Waiter{task, frame_, -1.0, {}}));
}

void FrameClock::WaitUntilTime(const std::shared_ptr<detail::TaskState>& task, double time)
{
    // A negative time means "no wake time", so it is raised to 0 here.
    Add(std::make_shared<Waiter>(Waiter{task, frame_, std::max(time, 0.0), {}}));
}

void FrameClock::WaitFor(const std::shared_ptr<detail::TaskState>& task, std::function<bool()> predicate)
{
    Add(std::make_shared<Waiter>(Waiter{task, frame_, -1.0, std::move(predicate)}));
}

void FrameClock::Kill(const std::shared_ptr<detail::TaskState>& task)
{
    if (!task || task->status != Status::Running || !task->handle)
        return;
    if (task->executing) {
        // Cannot destroy a body that is on the stack: it stops at its next wait.
        task->cancelRequested = true;
        return;
    }
    auto keep = task;
    for (auto& waiter : waiters_)
        if (waiter->task == task)
            waiter->active = false;
    if (auto joined = task->joinedOn.lock())
        std::erase(joined->joiners, task);
    task->joinedOn.reset();
    // Status and handle change before the destroy, so a destructor in the body that calls Kill on
    // this task returns at once.
    task->status = Status::Cancelled;
    auto handle = task->handle;
    task->handle = nullptr;
    handle.destroy();
    // Joiners go on after a cancel too; nothing else would wake them.
    auto joiners = std::move(task->joiners);
    task->joiners.clear();
    for (auto& joiner : joiners) {
        joiner->joinedOn.reset();
        Resume(joiner);
    }
}

void FrameClock::Resume(const std::shared_ptr<detail::TaskState>& task)
{
    if (!task || task->status != Status::Running || !task->handle)
        return;
    auto keep = task;
    keep->executing = true;
    keep->handle.resume();
}

} // namespace VEXO
