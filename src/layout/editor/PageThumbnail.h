#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QUuid>

namespace VEXO::Serialization {
class PageData;
}

namespace VEXO::Editor::Interfaces {

// The thumbnail a page shows in the page lists and the preview: the PNG the export rig writes
// at "Exports"/"Thumbnails"/<page id>.png in the open project's folder.
class PageThumbnail {
public:
    // The file of `pageId` under `projectFolder`; empty without a folder or an id.
    static QString Path(const QString& projectFolder, const QUuid& pageId);
    // The same under the open project's folder.
    static QString PathOf(const QUuid& pageId);
    // The decoded thumbnail of the page, or a null picture when it has none that decodes (the
    // file is read within the decoder's caps, never past them).
    static QImage Load(const QUuid& pageId);
    // The aspect a tile takes: the thumbnail's, else the page's own size.
    static QSizeF Aspect(const QImage& thumbnail, const Serialization::PageData* page);
};

} // namespace VEXO::Editor::Interfaces
