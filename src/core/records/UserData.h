#pragma once

#include "core/records/FieldOptions.h"

#include <QString>

namespace VEXO::Serialization {

// A profile, stored as "<name>.xml" in its own folder.
class UserData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.UserData";
    static constexpr const char* XmlRoot = "User";

    QString name;     // also names the profile's folder and files
    QString iconPath; // absolute path of the icon picture

    template <class A>
    void Describe(A& a)
    {
        a.Field("name", name);
        a.Field("iconPath", iconPath);
    }
};

} // namespace VEXO::Serialization
