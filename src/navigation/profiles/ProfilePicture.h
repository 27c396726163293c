#pragma once

#include "core/PictureFile.h"

#include "core/Result.h"

#include <QImage>
#include <QSizeF>
#include <QString>

namespace VEXO::Navigation {

// Where a profile's picture lives and how it is read, written and fitted on screen. The
// picture is always "<name>.png" in the profile's own folder: a path read from a record only
// lends its bare file name, looked up inside that folder, so a record can never make the
// screens read or write anywhere else.
class ProfilePicture {
public:
    // Longer side, in pixels, of a picture taken from the gallery.
    static constexpr int ImageSizeMax = 256;
    // Largest file read as a picture; anything bigger is refused unread.
    static constexpr qint64 MaxFileBytes = PictureFile::MaxFileBytes;
    static constexpr int MaxSide = PictureFile::MaxSide;

    // usersFolder/name/name".png", or the empty text when the name is refused.
    static QString StandardPath(const QString& usersFolder, const QString& name);
    // The picture named by `iconPath` (a record's value), taken as a bare file name inside
    // `profileFolder`; the empty text when that is no regular file there.
    static QString Resolve(const QString& profileFolder, const QString& iconPath);

    // Decodes a PNG or JPEG file (regular files only, capped in bytes and sides); a null image
    // when it cannot be read.
    static QImage Load(const QString& path);
    // Scales down, never up, so the longer side is at most `maxSide`.
    static QImage Constrain(const QImage& picture, int maxSide = ImageSizeMax);
    // Writes the PNG encoding atomically: a failed write keeps the previous picture.
    static Result Save(const QString& path, const QImage& picture);

    // Size whose short side is `side`, keeping the aspect of `picture` (cards 150, edit form 270,
    // picker its own dimension).
    static QSizeF FitShortSide(const QSizeF& picture, double side);
    // Size whose long side is `side` (the edit form's default picture).
    static QSizeF FitLongSide(const QSizeF& picture, double side);

    // The picture of a profile without one: a flat silhouette in the theme colours.
    static QImage DefaultPicture(int side = 256);
};

} // namespace VEXO::Navigation
