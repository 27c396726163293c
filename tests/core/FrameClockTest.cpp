/*
 * Drives coroutine tasks by hand: a task runs at once up to its first wait, and after that only
 * Step moves it on, by one frame or by the number given. The tests count frames to pin down when
 * waits end, and how tasks stop when they are superseded, cancelled or throw. Tasks report through
 * pointers to the test's locals, which must outlive them.
 */
#include "core/FrameClock.h"
#include "core/Generation.h"
#include "core/Log.h"
#include "core/TaskScope.h"

#include "support/LogCapture.h"
#include "support/TempDataDir.h"

#include <stdexcept>

using namespace VEXO;

namespace {

class FrameClockTest : public Testing::DataDirTest {};

Task WaitThenMark(double seconds, uint64_t* resumedFrame)
{
    co_await WaitSeconds(seconds);
    *resumedFrame = FrameClock::Main().Frame();
}

TEST_F(FrameClockTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime)
{
    struct Case { double seconds; uint64_t frame; };
    // The frame numbers follow from 64 frames per second: 0.26 s is 16.64 frames, so the wait ends
    // on frame 17. A wait of zero still takes one frame, which lets resumed == 0 mean not yet
    // resumed.
    for (const Case c : {Case{0.25, 16}, Case{0.0, 1}, Case{1.0 / 64.0, 1}, Case{0.26, 17}, Case{1.0, 64}}) {
        FrameClock::Main().Reset();
        uint64_t resumed = 0;
        auto task = WaitThenMark(c.seconds, &resumed);
        for (int i = 0; i < 100 && resumed == 0; ++i)
            Step();
        EXPECT_EQ(resumed, c.frame) << "wait of " << c.seconds << " s";
        EXPECT_TRUE(task.Done());
    }
}

Task CountFrames(int* count, int frames)
{
    for (int i = 0; i < frames; ++i) {
        ++*count;
        co_await NextFrame();
    }
}

TEST_F(FrameClockTest, BodyRunsAtOnceUpToItsFirstWait)
{
    int count = 0;
    auto task = CountFrames(&count, 3);
    EXPECT_EQ(count, 1);
    Step();
    EXPECT_EQ(count, 2);
    // The first of these frames counts to 3 and waits again; the second leaves the loop and ends
    // the task.
    Step(2);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(task.Done());
}

Task Slide(Generation* gen, double* position, bool* endActionRan)
{
    // Taking a ticket makes earlier ones stale. The check follows each wait and comes before the
    // next move, so a superseded task changes nothing more.
    const auto ticket = gen->Next();
    for (int i = 0; i < 10; ++i) {
        *position += 1.0;
        co_await NextFrame();
        if (!gen->IsCurrent(ticket))
            co_return; // superseded: no end action
    }
    *endActionRan = true;
}

TEST_F(FrameClockTest, SupersededTaskStopsWithoutItsEndActions)
{
    Generation gen;
    double first = 0, second = 0;
    bool firstEnded = false, secondEnded = false;
    auto a = Slide(&gen, &first, &firstEnded);
    // The start moves a once and three frames bring it to 4. Once b has taken its ticket, a stops
    // at its next resume.
    Step(3);
    auto b = Slide(&gen, &second, &secondEnded);
    Step(20);
    EXPECT_FALSE(firstEnded);
    EXPECT_TRUE(secondEnded);
    EXPECT_EQ(first, 4.0);
    EXPECT_EQ(second, 10.0);
}

struct Tracker {
    int* destroyed;
    ~Tracker() { ++*destroyed; }
};

Task LongWait(int* destroyed, bool* finished)
{
    // Lives in the coroutine's frame, so its count rises when a cancelled task's frame is
    // destroyed.
    Tracker t{destroyed};
    co_await WaitSeconds(10);
    *finished = true;
}

TEST_F(FrameClockTest, TaskDiesWithItsScope)
{
    int destroyed = 0;
    bool finished = false;
    Task task;
    {
        TaskScope scope;
        task = scope.Start(LongWait(&destroyed, &finished));
        EXPECT_EQ(scope.RunningCount(), 1u);
        Step(5);
    }
    EXPECT_EQ(destroyed, 1) << "locals of a cancelled task are destroyed";
    EXPECT_TRUE(task.Cancelled());
    // 1000 frames are about 15.6 s, well past the 10 s wait, so a task that was still alive would
    // have finished.
    Step(1000);
    EXPECT_FALSE(finished);
    EXPECT_EQ(FrameClock::Main().WaitingCount(), 0u);
}

Task Throws(bool* before)
{
    *before = true;
    // The wait moves the throw into Step, where the clock is resuming the task.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(FrameClockTest, ThrowingTaskIsLoggedNotPropagated)
{
    Testing::LogCapture log;
    bool before = false;
    auto task = Throws(&before);
    EXPECT_NO_THROW(Step());
    const QStringList errors = log.Lines(Log::Level::Error);
    EXPECT_TRUE(before);
    EXPECT_TRUE(task.Failed());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("boom"));
}

Task Child(int* steps)
{
    co_await NextFrame();
    ++*steps;
    co_await NextFrame();
    ++*steps;
}

Task Parent(int* steps, bool* joined)
{
    co_await Child(steps);
    *joined = *steps == 2;
}

TEST_F(FrameClockTest, JoiningWaitsForTheOtherTask)
{
    int steps = 0;
    bool joined = false;
    auto parent = Parent(&steps, &joined);
    Step();
    EXPECT_FALSE(parent.Done());
    // The child's second wait ends here, and the parent resumes within the same frame.
    Step();
    EXPECT_TRUE(parent.Done());
    EXPECT_TRUE(joined);
}

TEST_F(FrameClockTest, WaitUntilChecksEachFrame)
{
    bool flag = false;
    bool resumed = false;
    // The pointers are parameters because a coroutine copies those into its frame, whereas
    // captures would stay in the lambda object.
    auto body = [](bool* flag, bool* resumed) -> Task {
        co_await WaitUntil([flag] { return *flag; });
        *resumed = true;
    };
    auto task = body(&flag, &resumed);
    Step(5);
    EXPECT_FALSE(resumed);
    flag = true;
    Step();
    EXPECT_TRUE(resumed);
}

Task CancelsItself(TaskScope** scope, bool* after)
{
    co_await NextFrame();
    // A running body cannot be destroyed under itself, so the next line still runs and the task
    // ends at the following wait.
    delete *scope; // the owner goes away while the body runs
    *scope = nullptr;
    co_await NextFrame();
    *after = true;
}

TEST_F(FrameClockTest, CancelWhileRunningStopsAtTheNextWait)
{
    bool after = false;
    auto* scope = new TaskScope;
    auto task = scope->Start(CancelsItself(&scope, &after));
    Step(3);
    EXPECT_EQ(scope, nullptr);
    EXPECT_FALSE(after);
    EXPECT_TRUE(task.Cancelled());
}

} // namespace
