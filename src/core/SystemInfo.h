#pragma once

#include "core/records/FieldOptions.h"

#include <QString>

namespace VEXO {

// The data version of a build, stored as "VEXOProjects"/"Version.xml". Reached as
// GameManager::SystemInfo.
class SystemInfo {
public:
    static constexpr const char* ClassName = "VEXO.GameManager+SystemInfo";
    static constexpr const char* XmlRoot = "SystemInfo";

    QString version = QStringLiteral("1.0.0"); // dot-separated decimal numbers

    SystemInfo() = default;
    explicit SystemInfo(QString v) : version(std::move(v)) {}

    // True when every stored part is at least the matching part of `cmp`, over the parts both
    // texts have (so 1.2 against 1.2.3 is true, and 2.0.0 against 1.5.0 is false: 0 < 5).
    // A part that is not a decimal number makes the stored version out of date (false).
    bool Compare(const QString& cmp) const;
    bool HigherOrEqual(const SystemInfo& versionCompare) const { return Compare(versionCompare.version); }

    template <class A>
    void Describe(A& a)
    {
        a.Field("version", version);
    }
};

} // namespace VEXO
