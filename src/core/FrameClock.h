#pragma once

#include "core/Event.h"
#include "core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VEXO {

// The one clock that steps every timed behaviour. The application ticks it from a ~16 ms
// timer; tests tick it by hand with exact steps. Time is in seconds.
class FrameClock {
public:
    static FrameClock& Main();

    // Advances one frame: raises OnFrame, then resumes the tasks whose wait is over.
    void Tick(double deltaSeconds);

    double Time() const { return time_; }
    double DeltaTime() const { return delta_; }
    uint64_t Frame() const { return frame_; }
    std::size_t WaitingCount() const;

    // Cancels every waiting task and restarts time at 0 (tests start from a clean clock).
    void Reset();

    // Per-frame updates of long-lived components, raised before tasks resume.
    Event<double> OnFrame;

    // Used by the task awaiters.
    void WaitFrames(const std::shared_ptr<detail::TaskState>& task);
    void WaitUntilTime(const std::shared_ptr<detail::TaskState>& task, double time);
    void WaitFor(const std::shared_ptr<detail::TaskState>& task, std::function<bool()> predicate);
    void Kill(const std::shared_ptr<detail::TaskState>& task);
    static void Resume(const std::shared_ptr<detail::TaskState>& task);

private:
    struct Waiter {
        std::shared_ptr<detail::TaskState> task;
        uint64_t frame;    // frame on which the wait began
        double time;       // wake time, or negative for none
        std::function<bool()> predicate;
        bool active = true;
    };
    void Add(std::shared_ptr<Waiter> waiter);

    std::vector<std::shared_ptr<Waiter>> waiters_;
    double time_ = 0.0;
    double delta_ = 0.0;
    uint64_t frame_ = 0;
};

} // namespace VEXO
