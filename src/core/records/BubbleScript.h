#pragma once

#include "core/records/FieldOptions.h"

#include <QString>
#include <QUuid>

namespace VEXO::Serialization::Script {

// One speech bubble of a script panel; an empty idCharacter is the narrator.
class BubbleScript {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.Script.BubbleScript";
    static constexpr const char* XmlRoot = "Bubble";

    int number = 0;
    QString text;
    QUuid idCharacter;

    template <class A>
    void Describe(A& a)
    {
        a.Field("number", number);
        a.Field("text", text);
        a.Field("idCharacter", idCharacter);
    }
};

} // namespace VEXO::Serialization::Script
