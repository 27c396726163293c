#pragma once

#include <functional>
#include <utility>

namespace VEXO::Testing {

// Sets a static hook (a std::function a store or screen calls) for the guard's lifetime and
// puts the previous value back when it goes, so a failed assertion never leaves a hook that
// points into a finished test.
template <class Hook>
class HookGuard {
public:
    HookGuard(Hook& hook, Hook value) : hook_(hook), previous_(std::exchange(hook, std::move(value))) {}
    ~HookGuard() { hook_ = std::move(previous_); }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;

private:
    Hook& hook_;
    Hook previous_;
};

template <class Hook, class Value>
HookGuard(Hook&, Value) -> HookGuard<Hook>;

// Runs `restore` when the scope ends, however it ends: for hooks set through a function
// (UiText::SetLookup, LeaveProject::SetSaver) rather than a variable.
class RestoreOnExit {
public:
    explicit RestoreOnExit(std::function<void()> restore) : restore_(std::move(restore)) {}
    ~RestoreOnExit()
    {
        if (restore_)
            restore_();
    }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    std::function<void()> restore_;
};

} // namespace VEXO::Testing
