#pragma once

#include <QString>

namespace VEXO::Utilities::Export {

// Names of export files and gallery albums made from free text (project names). The result of
// every function here passes core/NameValidator: no path separator or character that some
// platform refuses, no control or invisible character, no space at either end, no final dot,
// no reserved device name, and at most 255 UTF-8 bytes with its suffix.
class ExportFileName {
public:
    // Name given when nothing of the text is left.
    static constexpr const char* Fallback = "BD-VEXO";

    // Every run of refused characters, and a run of dots at the start or the end, becomes one
    // "_"; spaces at either end go; a reserved device name takes a "_" before its extension.
    static QString MakeValidFileName(const QString& name);
    // MakeValidFileName(stem), shortened as needed so that stem + suffix fits 255 UTF-8 bytes,
    // followed by `suffix` (which the caller keeps valid, e.g. "_3.png").
    static QString WithSuffix(const QString& stem, const QString& suffix);

    // The name of slice `slice` of a picture cut into `sliceCount` slices: the name itself for
    // one slice, else the name up to its last "." followed by "-" + slice + ".png".
    static QString SliceName(const QString& name, int slice, int sliceCount);

    // `name`, or, while `taken` answers true, the name with " (2)", " (3)", ... before its
    // extension.
    template <class Taken>
    static QString Unique(const QString& name, Taken&& taken)
    {
        if (!taken(name))
            return name;
        for (int n = 2;; ++n) {
            const QString candidate = Numbered(name, n);
            if (!taken(candidate))
                return candidate;
        }
    }
    static QString Numbered(const QString& name, int n);
};

} // namespace VEXO::Utilities::Export
