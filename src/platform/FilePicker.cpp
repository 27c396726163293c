/*
 * Registers at most one picker per slot through two non-owning pointers: construction claims a
 * free slot, destruction releases it, and Current prefers the override.
 */
#include "platform/FilePicker.h"

namespace VEXO::Platform {

namespace {
FilePicker* defaultPicker = nullptr;
FilePicker* overridePicker = nullptr;

FilePicker*& SlotOf(FilePicker::Slot slot)
{
    return slot == FilePicker::Slot::Default ? defaultPicker : overridePicker;
}
} // namespace

FilePicker::FilePicker(Slot slot) : slot_(slot)
{
    FilePicker*& taken = SlotOf(slot_);
    if (!taken)
        taken = this;
}

FilePicker::~FilePicker()
{
    FilePicker*& taken = SlotOf(slot_);
    // A picker that found its slot taken must not unregister the holder when it is destroyed.
    if (taken == this)
        taken = nullptr;
}

FilePicker* FilePicker::Current() { return overridePicker ? overridePicker : defaultPicker; }

void FilePicker::PickSaveFile(const QString&, const QString&, const QString&, const QString&, const QString&,
                              PathCallback, std::function<void()> cancelled)
{
    // Calling an empty std::function throws, hence the test.
    if (cancelled)
        cancelled();
}

} // namespace VEXO::Platform
