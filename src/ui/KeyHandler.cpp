/*
 * Moves a key subscription between owners so that one holder at a time releases it.
 */
#include "ui/KeyHandler.h"

#include <utility>

namespace VEXO::UI {

KeyHandler::KeyHandler(KeyAction action, std::function<void()> handler)
    : token_(InputManager::Subscribe(std::move(handler), action))
{
}

KeyHandler::KeyHandler(KeyHandler&& other) noexcept { *this = std::move(other); }

KeyHandler& KeyHandler::operator=(KeyHandler&& other) noexcept
{
    if (this != &other) {
        Release();
        // The source is left with an empty token, so its destructor unsubscribes nothing.
        token_ = std::exchange(other.token_, InputManager::Token{});
    }
    return *this;
}

void KeyHandler::Release()
{
    if (token_.Valid())
        InputManager::UnSubscribe(token_);
    token_ = {};
}

} // namespace VEXO::UI
