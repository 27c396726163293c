#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace VEXO {

// A screen object's tag, read by pointer ray casts: "Overlay" marks a modal's backdrop, so a
// tap that lands on it is known to be behind a modal.
struct ObjectTag {
    static constexpr const char* Property = "vexoTag";
    static constexpr const char* Overlay = "Overlay";

    static void Set(QObject* object, const QString& tag) { object->setProperty(Property, tag); }
    static QString Get(const QObject* object) { return object ? object->property(Property).toString() : QString(); }
    static bool Is(const QObject* object, const char* tag) { return Get(object) == QLatin1String(tag); }
};

} // namespace VEXO
