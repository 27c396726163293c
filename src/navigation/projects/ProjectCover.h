#pragma once

#include "core/PictureFile.h"

#include "core/Result.h"

#include <QImage>
#include <QSizeF>
#include <QString>

namespace VEXO::Navigation {

// Where a project's cover picture lives and how it is read, written and fitted on a card.
// The cover is always id".png" in the project's own folder; a name read from a record only
// lends its bare file name, looked up inside that folder, so a record never makes a card read
// or write anywhere else.
class ProjectCover {
public:
    // Longer side, in pixels, of a picture taken from the gallery.
    static constexpr int ImageSizeMax = 256;
    // Largest file read as a picture; anything bigger is refused unread.
    static constexpr qint64 MaxFileBytes = PictureFile::MaxFileBytes;
    static constexpr int MaxSide = PictureFile::MaxSide;

    // The cover's file name for a project id (id".png").
    static QString FileName(const QString& projectId);
    // The file named by `profileImagePath`, taken as a bare file name inside `projectFolder`;
    // the empty text when that is no regular file there (missing, a link, a folder, a refused name).
    static QString Resolve(const QString& projectFolder, const QString& profileImagePath);

    // Decodes a PNG or JPEG file (regular files only, capped in bytes and sides), as
    // non-premultiplied ARGB32; a null image when it cannot be read.
    static QImage Load(const QString& path);
    // Scales down, never up, so the longer side is at most `maxSide`.
    static QImage Constrain(const QImage& picture, int maxSide = ImageSizeMax);
    // Writes the PNG encoding atomically: a failed write keeps the previous cover.
    static Result Save(const QString& path, const QImage& picture);

    // The size a picture of `picture` takes in a cover area of `cover`: it fills the area and
    // overflows it on one side (the wider picture keeps the height, the taller one the width).
    static QSizeF Fit(const QSizeF& picture, const QSizeF& cover);
};

} // namespace VEXO::Navigation
