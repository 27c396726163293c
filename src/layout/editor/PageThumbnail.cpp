/*
 * Finds, decodes and measures a page's picture. Load builds the path through PathOf, which needs a
 * project manager, and answers a null image on each failure; Aspect then falls back to the page's
 * own size.
 */
#include "layout/editor/PageThumbnail.h"

#include "assets/FileImportManager.h"
#include "core/Log.h"
#include "core/PageFiles.h"
#include "core/ProjectManager.h"
#include "core/records/PageData.h"

#include <QFileInfo>

namespace VEXO::Editor::Interfaces {

QString PageThumbnail::Path(const QString& projectFolder, const QUuid& pageId)
{
    return Utilities::PageFiles::ThumbnailPath(projectFolder, pageId);
}

QString PageThumbnail::PathOf(const QUuid& pageId)
{
    Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance();
    return pm ? Path(pm->ActiveProjectPath(), pageId) : QString();
}

QImage PageThumbnail::Load(const QUuid& pageId)
{
    const QString path = PathOf(pageId);
    const QFileInfo info(path);
    // A link could lead anywhere; only a plain file of the project is shown.
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return {};
    DecodedPicture picture = FileImportManager::ConvertFile(path, true);
    // A failed decode is logged and then treated like a page without a thumbnail.
    if (!picture.ok) {
        Log::Warning(QStringLiteral("Page thumbnail not shown: %1").arg(picture.detail));
        return {};
    }
    return picture.texture;
}

QSizeF PageThumbnail::Aspect(const QImage& thumbnail, const Serialization::PageData* page)
{
    if (!thumbnail.isNull())
        return thumbnail.size();
    if (page && page->width > 0 && page->height > 0)
        return QSizeF(page->width, page->height);
    // The default QSizeF is -1 by -1, which PageTileGeometry::For treats as having no area, so the
    // tile becomes square.
    return {};
}

} // namespace VEXO::Editor::Interfaces
