#pragma once

#include "core/Result.h"

#include <QString>

namespace VEXO {

// The one way from a picture address stored in an index to a file. A project entry names its
// PNG by its bare file name inside the store folder; old indexes hold the absolute path of a
// file in that same folder, which is accepted as long as its folder is the store folder.
// Everything else ("", ".", "..", separators, NUL, control characters, paths that clean to
// somewhere else, links out of the folder) is refused before any file is touched.
class AssetAddress {
public:
    // Gives in `path` the file the address names inside `folder`. Refusals carry the key
    // "TO_image_unreadable" and leave `path` empty.
    static Result Resolve(const QString& folder, const QString& address, QString& path);
};

} // namespace VEXO
