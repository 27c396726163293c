#pragma once

#include <QString>

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace VEXO {

class FrameClock;

namespace detail {
struct TaskState {
    enum class Status { Running, Done, Failed, Cancelled };
    std::coroutine_handle<> handle; // valid while the body has not finished
    Status status = Status::Running;
    bool executing = false;        // the body is on the stack right now
    bool cancelRequested = false;  // cancelled while executing: stops at its next wait
    std::vector<std::shared_ptr<TaskState>> joiners; // tasks waiting for this one to end
    std::weak_ptr<TaskState> joinedOn;                // the task this one waits for
};
} // namespace detail

// A frame-stepped task: a C++20 coroutine whose body runs at once up to its first wait,
// then resumes on the ticks of the main FrameClock. Waits: co_await NextFrame(),
// WaitSeconds(s), WaitUntil(pred), or another Task (join). A body that throws ends as
// failed and is logged; the exception never leaves the task.
class Task {
public:
    struct promise_type {
        std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();
        Task get_return_object();
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;

    bool Valid() const { return state_ != nullptr; }
    bool Running() const { return state_ && state_->status == detail::TaskState::Status::Running; }
    bool Done() const { return state_ && state_->status == detail::TaskState::Status::Done; }
    bool Failed() const { return state_ && state_->status == detail::TaskState::Status::Failed; }
    bool Cancelled() const { return state_ && state_->status == detail::TaskState::Status::Cancelled; }
    // Stops the task where it waits; its remaining body (end actions included) never runs.
    void Cancel() const;

    // Joining: the awaiting task resumes when this one ends, however it ends.
    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(std::coroutine_handle<promise_type> h);
    void await_resume() const noexcept {}

    const std::shared_ptr<detail::TaskState>& State() const { return state_; }

private:
    explicit Task(std::shared_ptr<detail::TaskState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TaskState> state_;
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

// Resumes on the next tick of the clock.
inline NextFrameAwaiter NextFrame() { return {}; }
// Resumes on the first tick at which at least `seconds` of clock time have passed.
inline WaitSecondsAwaiter WaitSeconds(double seconds) { return {seconds}; }
// Resumes on the first tick at which `predicate` holds (at once when it already holds).
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

} // namespace VEXO
