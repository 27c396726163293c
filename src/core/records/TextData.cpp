/*
 * Picks the default font size for the device layout and copies a text's style into a new text.
 */
#include "core/records/TextData.h"

#include "core/GameManager.h"

namespace VEXO::Serialization {

int TextData::DefaultFontSize() { return GameManager::IsMobileVersion() ? 36 : 20; }

TextData TextData::CopyStyle(const TextData& data)
{
    // Fields not assigned below keep their defaults, so depth is 0 and area and transform are
    // null.
    TextData copy;
    copy.font = data.font;
    copy.bold = data.bold;
    copy.emphasized = data.emphasized;
    copy.italic = data.italic;
    copy.fontSize = data.fontSize;
    copy.fontcolor = data.fontcolor;
    copy.backgroundColor = data.backgroundColor;
    copy.textAlign = data.textAlign;
    copy.linkedItemsIds = data.linkedItemsIds;
    copy.centerX = data.centerX;
    copy.centerY = data.centerY;
    return copy;
}

} // namespace VEXO::Serialization
