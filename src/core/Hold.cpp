/*
 * Tracks which keys hold the facility and reports only the change between held and free.
 */
#include "core/Hold.h"

namespace VEXO {

void Hold::Take(const QString& key)
{
    const bool was = IsHeld();
    keys_.insert(key);
    Changed(was);
}

void Hold::Release(const QString& key)
{
    const bool was = IsHeld();
    keys_.erase(key);
    Changed(was);
}

void Hold::Changed(bool wasHeld)
{
    // With A held, taking B reports nothing; only releasing both reports false.
    if (wasHeld == IsHeld())
        return;
    if (onChange_)
        onChange_(IsHeld());
    OnChanged.Raise(IsHeld());
}

} // namespace VEXO
