#pragma once

#include "core/InputManager.h"

#include <functional>

namespace VEXO::UI {

using KeyAction = InputManager::InputAction;

// One handler pushed on the stack of a keyboard action of InputManager; released by its own
// token when released or destroyed, so a taker never pops somebody else's handler.
class KeyHandler {
public:
    KeyHandler() = default;
    KeyHandler(KeyAction action, std::function<void()> handler);
    KeyHandler(KeyHandler&& other) noexcept;
    KeyHandler& operator=(KeyHandler&& other) noexcept;
    KeyHandler(const KeyHandler&) = delete;
    KeyHandler& operator=(const KeyHandler&) = delete;
    ~KeyHandler() { Release(); }

    void Release();
    bool Held() const { return token_.Valid(); }

private:
    InputManager::Token token_;
};

} // namespace VEXO::UI
