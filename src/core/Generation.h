#pragma once

#include <cstdint>

namespace VEXO {

// "A newer run cancels the older one": each run takes a ticket; an older run that finds its
// ticket no longer current stops without its end actions.
class Generation {
public:
    uint64_t Next() { return ++current_; }
    bool IsCurrent(uint64_t ticket) const { return ticket == current_; }
    uint64_t Current() const { return current_; }

private:
    uint64_t current_ = 0;
};

} // namespace VEXO
