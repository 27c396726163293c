/*
 * Forms the root of the script tree: a script holds pages, pages hold panels, panels hold bubbles.
 * Default builds a tree with one node per level.
 */
#pragma once

#include "core/records/FieldOptions.h"
#include "core/records/PageScript.h"

#include <memory>

namespace VEXO::Serialization::Script {

// The storyboard script of a project, stored as "Script.xml".
class ScriptData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.Script.ScriptData";
    static constexpr const char* XmlRoot = "Script";

    int id = 0;
    // Starts as an empty list, so a new script writes an empty Pages element rather than none.
    List<std::shared_ptr<PageScript>> storyboard = std::vector<std::shared_ptr<PageScript>>{};

    // One page numbered 1 holding one panel numbered 1 holding one bubble numbered 1.
    static std::shared_ptr<ScriptData> Default();

    template <class A>
    void Describe(A& a)
    {
        a.Field("id", id);
        a.Field("storyboard", storyboard, {.xmlName = "Pages", .itemName = "Page"});
    }
};

// The inline keyword lets this definition sit in a header included by several source files.
inline std::shared_ptr<ScriptData> ScriptData::Default()
{
    auto bubble = std::make_shared<BubbleScript>();
    bubble->number = 1;
    auto frame = std::make_shared<FrameScript>();
    frame->number = 1;
    // Assigning the vector makes the missing list present, with one element.
    frame->bubbleScripts = std::vector{bubble};
    auto page = std::make_shared<PageScript>();
    page->number = 1;
    page->frameScripts = std::vector{frame};
    auto script = std::make_shared<ScriptData>();
    script->storyboard = std::vector{page};
    return script;
}

} // namespace VEXO::Serialization::Script
