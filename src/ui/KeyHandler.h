#pragma once

#include <cstdint>
#include <functional>

namespace VEXO::UI {

// The keyboard actions the toolkit takes handlers on.
enum class KeyAction { Confirm, Abort, MoveLeft, MoveRight };

// One handler pushed on the stack of a keyboard action; it is removed by its own token when
// released or destroyed, so a taker never pops somebody else's handler.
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
    bool Held() const { return token_ != 0; }

    // Runs the top handler of the action, as a key press does.
    static void Call(KeyAction action);
    // Number of handlers on the action's stack (tests).
    static std::size_t Count(KeyAction action);

private:
    KeyAction action_ = KeyAction::Confirm;
    uint64_t token_ = 0;
};

} // namespace VEXO::UI
