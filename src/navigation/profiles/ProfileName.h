#pragma once

#include "core/Result.h"

#include <QString>

namespace VEXO::Navigation {

// The rule a profile name meets before it names a folder and its files: the shared name check,
// no format or bidirectional control characters (they make two names look alike), and short
// enough that "<name>.xml" still fits a file name (255 UTF-8 bytes).
class ProfileName {
public:
    static constexpr int MaxBytes = 255 - 4;

    // The name as it will be stored: NFC-normalized.
    static QString Normalized(const QString& name);
    // Refusals carry "TO_invalid_name".
    static Result Check(const QString& name);
};

} // namespace VEXO::Navigation
