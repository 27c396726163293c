#pragma once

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

} // namespace VEXO::Testing
