#pragma once

#include <QString>
#include <QVariant>

namespace VEXO::Platform {

// The key-value preference store. Values live in "preferences.ini" in the data folder, so a
// test's data folder carries its own preferences.
class Preferences {
public:
    static bool HasKey(const QString& key);
    static QString GetString(const QString& key, const QString& fallback = {});
    static int GetInt(const QString& key, int fallback = 0);
    static void SetString(const QString& key, const QString& value);
    static void SetInt(const QString& key, int value);
    static void DeleteKey(const QString& key);
    static void Sync();
};

} // namespace VEXO::Platform
