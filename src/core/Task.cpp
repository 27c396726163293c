/*
 * Connects coroutine bodies to the main FrameClock. A waiting task hands its shared state to the
 * clock or, when joining, to the list of the task it waits for. That state outlives the coroutine
 * frame, so a Task can still report how its body ended.
 */
#include "core/Task.h"

#include "core/FrameClock.h"
#include "core/Log.h"

#include <exception>
#include <stdexcept>

namespace VEXO {

using Status = detail::TaskState::Status;

Task Task::promise_type::get_return_object()
{
    state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    state->executing = true;
    return Task(state);
}

void Task::promise_type::unhandled_exception()
{
    QString what = QStringLiteral("unknown exception");
    try {
        throw;
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
    }
    Log::Error(QStringLiteral("Task failed: %1").arg(what));
    // Set here so that the final awaiter, which only replaces Running, keeps the failure.
    state->status = Status::Failed;
}

void Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept
{
    // This copy keeps the state alive once h.destroy() has freed the promise that held it.
    auto state = h.promise().state;
    if (state->status == Status::Running)
        state->status = state->cancelRequested ? Status::Cancelled : Status::Done;
    state->handle = nullptr;
    state->executing = false;
    h.destroy();
    // Moved out first, so resumed tasks cannot alter the list being walked.
    auto joiners = std::move(state->joiners);
    state->joiners.clear();
    for (auto& joiner : joiners) {
        joiner->joinedOn.reset();
        FrameClock::Resume(joiner);
    }
}

void Task::Cancel() const
{
    if (state_)
        FrameClock::Main().Kill(state_);
}

void Task::await_suspend(std::coroutine_handle<promise_type> h)
{
    auto waiting = h.promise().state;
    waiting->executing = false;
    // A cancel that arrived while the body ran takes effect here, before the task is queued as a
    // joiner.
    if (waiting->cancelRequested) {
        FrameClock::Main().Kill(waiting);
        return;
    }
    waiting->joinedOn = state_;
    state_->joiners.push_back(waiting);
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h)
{
    FrameClock::Main().WaitFrames(h.promise().state);
}

void WaitSecondsAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h)
{
    auto& clock = FrameClock::Main();
    clock.WaitUntilTime(h.promise().state, clock.Time() + seconds);
}

void WaitUntilAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h)
{
    FrameClock::Main().WaitFor(h.promise().state, std::move(predicate));
}

} // namespace VEXO
