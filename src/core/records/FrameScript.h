/*
 * Holds the script of one panel, its number, description and bubbles, and lists them for an
 * archive under their XML names.
 */
#pragma once

#include "core/records/BubbleScript.h"
#include "core/records/FieldOptions.h"

#include <memory>

namespace VEXO::Serialization::Script {

class FrameScript {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.Script.FrameScript";
    static constexpr const char* XmlRoot = "FrameScript";

    int number = 0;
    QString description;
    // Missing until assigned; ScriptData::Default gives it one bubble.
    List<std::shared_ptr<BubbleScript>> bubbleScripts;

    template <class A>
    void Describe(A& a)
    {
        a.Field("number", number);
        a.Field("description", description);
        a.Field("bubbleScripts", bubbleScripts, {.xmlName = "Bubbles", .itemName = "Bubble"});
    }
};

} // namespace VEXO::Serialization::Script
