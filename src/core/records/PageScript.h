/*
 * Gathers the panel scripts of one page under its number and lists both for an archive.
 */
#pragma once

#include "core/records/FieldOptions.h"
#include "core/records/FrameScript.h"

#include <memory>

namespace VEXO::Serialization::Script {

class PageScript {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.Script.PageScript";
    static constexpr const char* XmlRoot = "PageScript";

    int number = 0;
    // Missing when default-built, unlike ScriptData's storyboard, which starts as an empty list.
    List<std::shared_ptr<FrameScript>> frameScripts;

    template <class A>
    void Describe(A& a)
    {
        a.Field("number", number);
        a.Field("frameScripts", frameScripts, {.xmlName = "Frames", .itemName = "Frame"});
    }
};

} // namespace VEXO::Serialization::Script
