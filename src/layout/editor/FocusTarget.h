#pragma once

#include "content/IDefaultItem.h"

#include <QPointer>
#include <QUuid>

#include <cstdint>

class QObject;

namespace VEXO::Editor::Global {

// A reference to a focusable object that knows when the object is gone: destroyed, returned to
// its pool, or handed out again for another picture, text or panel. Focus and selection keep
// their objects through it, so they never act on a pooled or reused one.
class FocusTarget {
public:
    FocusTarget() = default;
    FocusTarget(Interfaces::IDefaultItem* item); // implicit: a slot is assigned an object

    // The object while it is still the one referred to, else null.
    Interfaces::IDefaultItem* Get() const;
    template <class T>
    T* As() const
    {
        return dynamic_cast<T*>(Get());
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const Interfaces::IDefaultItem* item) const { return item && Get() == item; }
    void Reset() { *this = FocusTarget(); }

private:
    Interfaces::IDefaultItem* item_ = nullptr;
    // Set for objects that are Qt objects (every item, panel and page of the editor).
    QPointer<QObject> object_;
    bool tracked_ = false;
    uint64_t use_ = 0; // an item's use when it was taken
    QUuid caseId_;     // a panel's leaf when it was taken
};

} // namespace VEXO::Editor::Global
