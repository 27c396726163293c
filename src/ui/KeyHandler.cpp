#include "ui/KeyHandler.h"

#include <array>
#include <utility>
#include <vector>

namespace VEXO::UI {

namespace {
struct Entry {
    uint64_t token;
    std::function<void()> handler;
};
struct Stacks {
    std::array<std::vector<Entry>, 4> stacks;
    uint64_t nextToken = 1;
};
Stacks& Store()
{
    static Stacks s;
    return s;
}
std::vector<Entry>& StackOf(KeyAction action) { return Store().stacks[static_cast<std::size_t>(action)]; }
} // namespace

KeyHandler::KeyHandler(KeyAction action, std::function<void()> handler) : action_(action)
{
    token_ = Store().nextToken++;
    StackOf(action).push_back(Entry{token_, std::move(handler)});
}

KeyHandler::KeyHandler(KeyHandler&& other) noexcept { *this = std::move(other); }

KeyHandler& KeyHandler::operator=(KeyHandler&& other) noexcept
{
    if (this != &other) {
        Release();
        action_ = other.action_;
        token_ = std::exchange(other.token_, 0);
    }
    return *this;
}

void KeyHandler::Release()
{
    if (token_ == 0)
        return;
    auto& stack = StackOf(action_);
    for (auto it = stack.begin(); it != stack.end(); ++it)
        if (it->token == token_) {
            stack.erase(it);
            break;
        }
    token_ = 0;
}

void KeyHandler::Call(KeyAction action)
{
    auto& stack = StackOf(action);
    if (stack.empty())
        return;
    // A copy: the handler may release itself (an alert dismissing) while it runs.
    auto handler = stack.back().handler;
    if (handler)
        handler();
}

std::size_t KeyHandler::Count(KeyAction action) { return StackOf(action).size(); }

} // namespace VEXO::UI
