#pragma once

#include "core/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace VEXO {

// Turns a few keys into named actions. Each action has a stack of handlers and a key press
// runs only the top one, so whoever takes the keyboard shadows the older takers. Handlers are
// removed by the token their push returned, never by "pop whatever is on top".
class InputManager {
public:
    enum class InputAction {
        Confirm = 0,
        Abort = 1,
        Save = 2,
        Undo = 3,
        Redo = 4,
        Delete = 5,
        MoveUp = 6,
        MoveDown = 7,
        MoveLeft = 8,
        MoveRight = 9,
        ZoomIn = 10,
        ZoomOut = 11,
    };
    static constexpr int ActionCount = 12;

    using Handler = std::function<void()>;

    // Names one pushed handler; the default token names none.
    struct Token {
        InputAction action = InputAction::Confirm;
        uint64_t id = 0;
        bool Valid() const { return id != 0; }
    };

    // The keys of one frame, as the keyboard glue saw them. A letter chord counts only when it
    // was pressed while the left Control key was held.
    struct KeyFrame {
        bool returnPressed = false;
        bool escapePressed = false;
        bool saveChord = false; // left Control + S
        bool undoChord = false; // left Control + Z
        bool redoChord = false; // left Control + Y
        bool deletePressed = false;
        bool upPressed = false;
        bool downPressed = false;
        bool leftPressed = false;
        bool rightPressed = false;
        // A text field has the keyboard: Delete, the arrows, Undo and Redo are the field's.
        bool textFieldFocused = false;
        bool Empty() const;
    };

    // Declared for listeners of every action; nothing raises it.
    static Event<InputAction> OnActionTrigger;

    InputManager();
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // The first live manager; a later one does not install itself. Null when none exists.
    static InputManager* Instance();

    // Pushes `callback` on the stack of `actionType`; an invalid token when no manager exists
    // or the action is outside the table.
    static Token Subscribe(Handler callback, InputAction actionType);
    // Removes the handler named by `token`, wherever it is in its stack. Unknown tokens do nothing.
    static void UnSubscribe(const Token& token);

    // Runs the top handler of the stack of `actionType`; false when the stack is empty.
    bool CallAction(InputAction actionType);
    // The handlers of `actionType`, bottom first; none for a value outside the table.
    std::optional<std::vector<Handler>> GetStack(InputAction actionType) const;
    std::size_t StackSize(InputAction actionType) const;

    // The actions one frame's keys fire, in the order they run.
    static std::vector<InputAction> ActionsFor(const KeyFrame& keys);
    // Runs the actions of one frame.
    void ProcessFrame(const KeyFrame& keys);

    // The keyboard glue collects the keys of the running frame here; the manager runs them on
    // the next tick of the frame clock.
    KeyFrame& PendingKeys() { return pending_; }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    std::vector<Entry>* StackOf(InputAction actionType);

    std::vector<std::vector<Entry>> stacks_;
    uint64_t nextId_ = 1;
    KeyFrame pending_;
    Subscription frame_;
};

} // namespace VEXO
