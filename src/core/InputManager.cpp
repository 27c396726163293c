/*
 * Keys gathered in pending_ become handler calls once per tick of the main frame clock: the
 * constructor's subscription takes them, ActionsFor maps them to actions, and CallAction runs the
 * top handler of each stack. The static Subscribe and UnSubscribe work on the one registered
 * manager, while the other stack methods use the object they are called on.
 */
#include "core/InputManager.h"

#include "core/FrameClock.h"

namespace VEXO {

Event<InputManager::InputAction> InputManager::OnActionTrigger;

namespace {
InputManager* instance = nullptr;
} // namespace

// textFieldFocused does not count: it only qualifies the other keys and fires nothing alone.
bool InputManager::KeyFrame::Empty() const
{
    return !(returnPressed || escapePressed || saveChord || undoChord || redoChord || deletePressed
             || upPressed || downPressed || leftPressed || rightPressed);
}

InputManager::InputManager() : stacks_(ActionCount)
{
    // Only the first manager registers. When it dies, a later one still alive is not promoted, so
    // Instance() stays null until another is constructed.
    if (!instance)
        instance = this;
    frame_ = FrameClock::Main().OnFrame.Subscribe([this](double) {
        if (pending_.Empty())
            return;
        // Copied and cleared before any handler runs, so a key recorded while one runs waits for
        // the next tick instead of being wiped afterwards.
        const KeyFrame keys = pending_;
        pending_ = {};
        ProcessFrame(keys);
    });
}

InputManager::~InputManager()
{
    if (instance == this)
        instance = nullptr;
}

InputManager* InputManager::Instance() { return instance; }

std::vector<InputManager::Entry>* InputManager::StackOf(InputAction actionType)
{
    const int index = static_cast<int>(actionType);
    if (index < 0 || index >= ActionCount)
        return nullptr;
    return &stacks_[index];
}

InputManager::Token InputManager::Subscribe(Handler callback, InputAction actionType)
{
    if (!instance || !callback)
        return {};
    auto* stack = instance->StackOf(actionType);
    if (!stack)
        return {};
    // One counter serves all the stacks and starts at 1, which leaves id 0 free for the invalid
    // token.
    const uint64_t id = instance->nextId_++;
    stack->push_back({id, std::move(callback)});
    return {actionType, id};
}

void InputManager::UnSubscribe(const Token& token)
{
    if (!instance || !token.Valid())
        return;
    auto* stack = instance->StackOf(token.action);
    if (!stack)
        return;
    // With ids 1, 2 and 3 in a stack, removing 2 leaves 3 on top; removing 3 uncovers 2.
    std::erase_if(*stack, [&](const Entry& e) { return e.id == token.id; });
}

bool InputManager::CallAction(InputAction actionType)
{
    auto* stack = StackOf(actionType);
    if (!stack || stack->empty())
        return false;
    // A copy: the handler may push or remove handlers of its own stack.
    const Handler top = stack->back().handler;
    top();
    return true;
}

std::optional<std::vector<InputManager::Handler>> InputManager::GetStack(InputAction actionType) const
{
    const int index = static_cast<int>(actionType);
    if (index < 0 || index >= ActionCount)
        return std::nullopt;
    std::vector<Handler> handlers;
    for (const Entry& e : stacks_[index])
        handlers.push_back(e.handler);
    return handlers;
}

std::size_t InputManager::StackSize(InputAction actionType) const
{
    const int index = static_cast<int>(actionType);
    return index < 0 || index >= ActionCount ? 0 : stacks_[index].size();
}

std::vector<InputManager::InputAction> InputManager::ActionsFor(const KeyFrame& keys)
{
    // Each else-if chain yields one action at most, earlier tests winning. Return, Escape, the
    // save chord and Up with a text field focused give Confirm, then Save.
    std::vector<InputAction> actions;
    if (keys.returnPressed)
        actions.push_back(InputAction::Confirm);
    else if (keys.escapePressed)
        actions.push_back(InputAction::Abort);
    if (keys.saveChord)
        actions.push_back(InputAction::Save);
    if (!keys.textFieldFocused) {
        if (keys.undoChord)
            actions.push_back(InputAction::Undo);
        else if (keys.redoChord)
            actions.push_back(InputAction::Redo);
        if (keys.deletePressed)
            actions.push_back(InputAction::Delete);
        if (keys.upPressed)
            actions.push_back(InputAction::MoveUp);
        else if (keys.downPressed)
            actions.push_back(InputAction::MoveDown);
        else if (keys.leftPressed)
            actions.push_back(InputAction::MoveLeft);
        else if (keys.rightPressed)
            actions.push_back(InputAction::MoveRight);
    }
    return actions;
}

void InputManager::ProcessFrame(const KeyFrame& keys)
{
    // The list is fixed before the first handler runs, but each stack is looked up at its turn, so
    // a Confirm handler can still change who gets Save.
    for (InputAction action : ActionsFor(keys))
        CallAction(action);
}

} // namespace VEXO
