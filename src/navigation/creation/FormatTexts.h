#pragma once

#include "core/records/ProjectData.h"

#include <QString>

namespace VEXO::Navigation {

// The language-table keys that name and describe each format.
class FormatTexts {
public:
    using Format = Serialization::ProjectData::Format;

    // "CP_meme", "CP_comic_strip", ...; the free format is "CP_select_custom"; NONE has none.
    static QString NameKey(Format format);
    // "CP_meme_desc", ...; empty for NONE.
    static QString DescriptionKey(Format format);
};

} // namespace VEXO::Navigation
