/*
 * Starts each new panel from one shared set of defaults and rebuilds its lookup of groups by id.
 */
#include "core/records/FrameData.h"

namespace VEXO::Serialization {

FrameData::Defaults& FrameData::DefaultSettings()
{
    static Defaults defaults;
    return defaults;
}

FrameData::FrameData()
{
    const Defaults& d = DefaultSettings();
    // A new record per panel, so editing its colour leaves the defaults alone.
    backgroundColor = std::make_shared<ColorData>(d.backgroundColor);
    borderColor = std::make_shared<ColorData>(d.borderColor);
    borderWidth = d.borderWidth;
    paddingLeft = d.paddingLeft;
    paddingRight = d.paddingRight;
    paddingBottom = d.paddingBottom;
    paddingTop = d.paddingTop;
    assets.emplace();
    texts.emplace();
    groups.emplace();
}

void FrameData::FillDictionnary()
{
    dictionnary.clear();
    if (!groups)
        return;
    // Null groups are skipped; a repeated id keeps the later group.
    for (const auto& group : *groups)
        if (group)
            dictionnary.insert(group->groupId, group);
}

} // namespace VEXO::Serialization
