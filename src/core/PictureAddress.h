#pragma once

#include "core/Result.h"

#include <QString>

namespace VEXO {

// The one way from a picture address stored in a record or an index to a file; every picture
// read from a stored address goes through it. Refusals carry the key "TO_picture_unreadable",
// leave `path` empty and touch no file.
class PictureAddress {
public:
    // A project entry names its PNG by its bare file name inside the store folder; old indexes
    // hold the absolute path of a file in that same folder, which is accepted as long as its
    // folder is the store folder. Everything else ("", ".", "..", separators, NUL, control
    // characters, paths that clean to somewhere else, links out of the folder) is refused.
    static Result Resolve(const QString& folder, const QString& address, QString& path);
    // A global entry addresses its file relative to the global folder, through sub-folders
    // ("corpus/Highres/stem.png"). Each part must be a plain name: no "", "." or "..", no
    // backslash, NUL or control character; an absolute path is accepted only inside the folder.
    // Links that lead out of the folder are refused.
    static Result ResolveRelative(const QString& folder, const QString& address, QString& path);
};

} // namespace VEXO
