#pragma once

#include "core/Result.h"

#include <QString>

namespace VEXO {

// The one check for every name that becomes a file or folder name (profiles, projects,
// characters, corpus archives, albums, pictures, names read from files or the network).
// A name passes when it is not empty, is not "." or "..", holds no path separator, no
// control character and no character that some platform refuses in file names, does not end
// in a space or a dot, and is not a reserved device name. A path built from a name must also
// stay inside its intended parent, links resolved.
class NameValidator {
public:
    // Refusals carry the text key "TO_invalid_name".
    static Result Check(const QString& name);

    // Checks `name`, then gives parent/name in `path` when that path resolves inside `parent`.
    static Result ChildPath(const QString& parent, const QString& name, QString& path);

    // True when `path`, with links resolved as far as it exists, lies strictly inside `parent`.
    static bool IsInside(const QString& parent, const QString& path);
};

} // namespace VEXO
