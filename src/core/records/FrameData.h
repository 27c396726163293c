/*
 * Describes a panel: its border, padding, assets, texts and groups, and the page-tree leaf it
 * fills. The constructor copies the shared Defaults into the fields and opens the three lists
 * empty, so a new panel's lists are present rather than missing. Describe hands the stored fields
 * to an archive but not dictionnary, so FillDictionnary has to run after groups is loaded or
 * changed, before lookups by id.
 */
#pragma once

#include "core/records/AssetData.h"
#include "core/records/ColorData.h"
#include "core/records/FieldOptions.h"
#include "core/records/GroupData.h"
#include "core/records/TextData.h"

#include <QHash>
#include <QUuid>

#include <memory>

namespace VEXO::Serialization {

// One panel of a page.
class FrameData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.FrameData";

    // The page editor's default panel settings, copied by every new panel.
    struct Defaults {
        ColorData backgroundColor{1.f, 1.f, 1.f, 1.f};
        ColorData borderColor{0.f, 0.f, 0.f, 1.f};
        int borderWidth = 4;
        int paddingLeft = 0;
        int paddingRight = 0;
        int paddingBottom = 0;
        int paddingTop = 0;
    };
    // Returns a modifiable reference; a change reaches panels constructed later, not those already
    // built.
    static Defaults& DefaultSettings();

    std::shared_ptr<ColorData> backgroundColor;
    std::shared_ptr<ColorData> borderColor;
    // The constructor overwrites this 0 with the default width, 4 unless changed.
    int borderWidth = 0;
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingBottom = 0;
    int paddingTop = 0;
    List<std::shared_ptr<AssetData>> assets;
    List<std::shared_ptr<TextData>> texts;
    List<std::shared_ptr<GroupData>> groups;
    QHash<QUuid, std::shared_ptr<GroupData>> dictionnary; // not stored
    int frameNumber = 0;
    QUuid nodeId; // leaf of the page's split tree that this panel fills

    FrameData();
    void FillDictionnary();

    template <class A>
    void Describe(A& a)
    {
        a.Field("backgroundColor", backgroundColor);
        a.Field("borderColor", borderColor);
        a.Field("borderWidth", borderWidth);
        a.Field("paddingLeft", paddingLeft);
        a.Field("paddingRight", paddingRight);
        a.Field("paddingBottom", paddingBottom);
        a.Field("paddingTop", paddingTop);
        a.Field("assets", assets, {.xmlName = "Assets", .itemName = "Asset"});
        a.Field("texts", texts, {.xmlName = "Texts", .itemName = "Text"});
        a.Field("groups", groups, {.xmlName = "Groups", .itemName = "Group"});
        a.Field("frameNumber", frameNumber);
        a.Field("nodeId", nodeId);
    }
};

} // namespace VEXO::Serialization
