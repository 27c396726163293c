#include "platform/ShareSheet.h"

#include "core/Log.h"

#include <QFileInfo>

namespace VEXO::Platform {

bool ShareSheet::Share(const QString& path)
{
    const QFileInfo file(path);
    // Only a file that was written is shared; a link could name anything.
    if (path.isEmpty() || !file.exists() || !file.isFile() || file.isSymLink()) {
        Log::Warning(QStringLiteral("Share: no file at %1").arg(path));
        return false;
    }
    const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
    if (!opener) {
        Log::Info(QStringLiteral("Share: %1 (no file manager to open)").arg(file.absoluteFilePath()));
        return true;
    }
    if (!opener(folder))
        Log::Warning(QStringLiteral("Share: the file manager did not open %1").arg(folder.toString()));
    return true;
}

} // namespace VEXO::Platform
