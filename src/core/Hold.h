#pragma once

#include "core/Event.h"

#include <QString>

#include <functional>
#include <set>

namespace VEXO {

// A facility several owners can block at once (the page's tap selection and scrolling: text
// mode, handle mode, the empty-page hint, ...). Each owner takes and releases its own key; the
// facility is free only while no key is held, so one owner letting go never frees what another
// still holds. Taking a key twice holds it once; releasing a key not held does nothing.
class Hold {
public:
    explicit Hold(std::function<void(bool held)> onChange = {}) : onChange_(std::move(onChange)) {}

    void Take(const QString& key);
    void Release(const QString& key);
    void Set(const QString& key, bool held) { held ? Take(key) : Release(key); }
    bool IsHeld() const { return !keys_.empty(); }
    bool Holds(const QString& key) const { return keys_.count(key) != 0; }

    // Raised when the facility becomes held (true) or free (false).
    Event<bool> OnChanged;

private:
    void Changed(bool wasHeld);

    std::set<QString> keys_;
    std::function<void(bool)> onChange_;
};

} // namespace VEXO
