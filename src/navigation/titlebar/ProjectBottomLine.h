#pragma once

#include "core/records/ProjectData.h"

#include <QString>

#include <functional>

namespace VEXO::Navigation {

// The type and format line of a title bar ("Short project - Meme"), from the language table.
// Every type with a format part separates the two with " - ".
class ProjectBottomLine {
public:
    using Lookup = std::function<QString(const QString& key)>;

    // `project` may be null: the full layout then reads "TT_CP_title", the phone layout nothing.
    // A line break starts the line when `lineBreak` is set.
    static QString Get(const Serialization::ProjectData* project, bool lineBreak, bool phoneLayout, const Lookup& text);
    // The key of the format part; empty for the free format (and values outside the table).
    static QString FormatKey(Serialization::ProjectData::Format format);
};

} // namespace VEXO::Navigation
