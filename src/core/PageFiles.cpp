/*
 * Both names share one lower-case stem made from the page id, so a page file and its thumbnail can
 * be matched by name without reading either.
 */
#include "core/PageFiles.h"

namespace VEXO::Utilities {

namespace {
QString Stem(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toLower();
}
} // namespace

QString PageFiles::PageFileName(const QUuid& pageId)
{
    return Stem(pageId) + QStringLiteral(".vexo");
}

QString PageFiles::ThumbnailPath(const QString& projectFolder, const QUuid& pageId)
{
    if (projectFolder.isEmpty() || pageId.isNull())
        return {};
    return projectFolder + QStringLiteral("/Exports/Thumbnails/") + Stem(pageId) + QStringLiteral(".png");
}

} // namespace VEXO::Utilities
