/*
 * Turns an event into one compact JSON line and appends it to a log file. Send checks the path,
 * rotates an oversized log and only then opens the file, so no handle stays open between calls.
 */
#include "platform/Analytics.h"

#include "core/Log.h"
#include "platform/DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace VEXO::Platform {

QString Analytics::LogPath()
{
    return QDir(DataFolder::Path()).filePath(QLatin1String(LogName));
}

bool Analytics::Send(const Event& event)
{
    QJsonObject entries;
    // A key that occurs twice keeps its last value.
    for (const auto& [key, value] : event.entries)
        entries.insert(key, value);
    const QJsonObject line{{QStringLiteral("event"), event.name},
                           {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                           {QStringLiteral("entries"), entries}};
    const QString path = LogPath();
    const QFileInfo info(path);
    // The link test stands apart because exists() and isFile() follow links: a dangling link would
    // otherwise pass as a missing file.
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        Log::Warning(QStringLiteral("Analytics log %1 is not a regular file; event %2 dropped").arg(path, event.name));
        return false;
    }
    // A missing file has size 0 and skips this. The old copy is removed first because
    // QFile::rename does not overwrite.
    if (info.size() > MaxLogBytes) {
        QFile::remove(path + QStringLiteral(".old"));
        QFile::rename(path, path + QStringLiteral(".old"));
    }
    QFile file(path);
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    // Writes are buffered, so a full disk may only show at flush().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() || !file.flush()) {
        Log::Warning(QStringLiteral("Analytics event %1 not logged: %2").arg(event.name, file.errorString()));
        return false;
    }
    return true;
}

} // namespace VEXO::Platform
