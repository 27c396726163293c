#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringView>

namespace VEXO {

// The one check for every name that becomes a file or folder name (profiles, characters' files,
// corpus archives, albums, pictures, names read from files or the network). Names are taken in
// NFC, so two spellings of one name are one name: callers store and compare Normalized(name).
// A name passes when it is not empty, is not "." or "..", holds no path separator, no control,
// format (zero-width, bidirectional) or separator character, no lone surrogate and no character
// that some platform refuses in file names, neither starts nor ends with a space of any kind,
// does not end in a dot, is not a reserved device name, and every file made from it fits in 255
// UTF-8 bytes. A path built from a name must also stay inside its intended parent, links
// resolved.
class NameValidator {
public:
    static constexpr int MaxFileNameBytes = 255;

    static QString Normalized(const QString& name);

    // Checks Normalized(name); `longestSuffix` is the longest ending of a file made from the name
    // (".xml" for a profile's record), counted in the 255 bytes. Refusals carry "TO_invalid_name".
    static Result Check(const QString& name, QStringView longestSuffix = {});

    // Checks `name`, then gives parent/Normalized(name) in `path` when that path resolves inside
    // `parent`.
    static Result ChildPath(const QString& parent, const QString& name, QString& path);

    // True when `path`, with links resolved as far as it exists, lies strictly inside `parent`.
    static bool IsInside(const QString& parent, const QString& path);

    // The character rules, for code that makes a name safe rather than refusing it.
    // A name some platform keeps for a device, with any extension ("con.txt" too).
    static bool IsReservedDeviceName(const QString& name);
    // A space of any kind, the invisible ones that pass for spaces included.
    static bool IsSpace(char32_t c);
    // Controls, format characters (zero-width, bidirectional), surrogates, line and paragraph
    // separators: nothing a name or a title shown on screen may hold.
    static bool IsControlOrFormat(char32_t c);
};

} // namespace VEXO
