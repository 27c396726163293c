#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace VEXO::Testing {

// Keeps a screenshot for a person to look at, in the folder VEXO_SCREENSHOT_DIR names; without
// that variable nothing is written. Gives the path written, or the empty text.
inline QString KeepScreenshot(const QImage& shot, const QString& name)
{
    const QString dir = qEnvironmentVariable("VEXO_SCREENSHOT_DIR");
    if (dir.isEmpty() || shot.isNull() || !QDir().mkpath(dir))
        return {};
    const QString path = QDir(dir).filePath(name);
    return shot.save(path, "PNG") ? path : QString();
}

} // namespace VEXO::Testing
