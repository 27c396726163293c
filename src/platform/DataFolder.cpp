/*
 * Resolves the writable and the packaged data folder anew on each call. An environment variable
 * wins in both cases, then the fallbacks follow in a fixed order; only Path creates its folder.
 */
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace VEXO::Platform {

QString DataFolder::Path()
{
    const QByteArray overridden = qgetenv("VEXO_DATA_DIR");
    QString path = overridden.isEmpty()
                       ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                       : QString::fromLocal8Bit(overridden);
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.local/share/VEXO");
    // Succeeds when the folder already exists, so repeated calls do no harm.
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

QString DataFolder::PackagedDataPath()
{
    const QByteArray overridden = qgetenv("VEXO_PACKAGED_DATA_DIR");
    if (!overridden.isEmpty())
        return QString::fromLocal8Bit(overridden);
    // Installed layout first (share/vexo beside bin), then the source tree of a development build.
    if (QCoreApplication::instance()) {
        // applicationDirPath() needs an application object, hence the check above. A program in
        // /opt/app/bin looks in /opt/app/share/vexo.
        const QString installed =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vexo");
        if (QDir(installed).exists())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(VEXO_SOURCE_DATA_DIR);
}

} // namespace VEXO::Platform
