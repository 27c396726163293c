#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VEXO {

// RAII handle of one event subscription: unsubscribes when destroyed or reset.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> owner, std::function<void()> cancel)
        : owner_(std::move(owner)), cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            owner_ = std::move(other.owner_);
            cancel_ = std::move(other.cancel_);
            other.cancel_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (cancel_ && !owner_.expired())
            cancel_();
        cancel_ = nullptr;
        owner_.reset();
    }
    bool Active() const { return cancel_ && !owner_.expired(); }

private:
    std::weak_ptr<void> owner_;
    std::function<void()> cancel_;
};

// A static event: subscribers are called in subscription order. Subscribing or unsubscribing
// while the event is being raised is safe: a slot removed during a raise is not called after
// its removal, and a slot added during a raise is first called by the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : impl_(std::make_shared<Impl>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        auto slot = std::make_shared<Slot>(Slot{impl_->nextId++, std::move(handler), true});
        impl_->entries.push_back(slot);
        std::weak_ptr<Impl> weak = impl_;
        const uint64_t id = slot->id;
        return Subscription(impl_, [weak, id] {
            if (auto impl = weak.lock())
                impl->Remove(id);
        });
    }

    void Raise(Args... args) const
    {
        auto keep = impl_;
        const auto snapshot = keep->entries;
        for (const auto& slot : snapshot)
            if (slot->alive)
                slot->handler(args...);
    }

    std::size_t SubscriberCount() const { return impl_->entries.size(); }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    struct Impl {
        std::vector<std::shared_ptr<Slot>> entries;
        uint64_t nextId = 1;
        void Remove(uint64_t id)
        {
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if ((*it)->id == id) {
                    (*it)->alive = false;
                    entries.erase(it);
                    return;
                }
        }
    };
    std::shared_ptr<Impl> impl_;
};

} // namespace VEXO
