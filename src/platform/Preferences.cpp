/*
 * Each call builds a temporary QSettings on the INI file, asks the data folder for its path again
 * and drops the object afterwards, so no settings object is shared between calls.
 */
#include "platform/Preferences.h"

#include "platform/DataFolder.h"

#include <QSettings>

namespace VEXO::Platform {

namespace {
QSettings Store()
{
    return QSettings(DataFolder::Path() + QStringLiteral("/preferences.ini"), QSettings::IniFormat);
}
} // namespace

bool Preferences::HasKey(const QString& key) { return Store().contains(key); }

QString Preferences::GetString(const QString& key, const QString& fallback)
{
    return Store().value(key, fallback).toString();
}

// A missing key and text that is no number both fail the conversion and give the fallback; a
// stored 0 is returned as 0.
int Preferences::GetInt(const QString& key, int fallback)
{
    bool ok = false;
    const int value = Store().value(key).toInt(&ok);
    return ok ? value : fallback;
}

void Preferences::SetString(const QString& key, const QString& value) { Store().setValue(key, value); }
void Preferences::SetInt(const QString& key, int value) { Store().setValue(key, value); }
void Preferences::DeleteKey(const QString& key) { Store().remove(key); }
void Preferences::Sync() { Store().sync(); }

} // namespace VEXO::Platform
