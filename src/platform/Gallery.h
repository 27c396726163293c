#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

namespace VEXO::Platform {

// The device gallery on a desktop: albums are folders under the user's Pictures folder, all
// inside its "VEXO" folder (the album "VEXO" is that folder itself, "VEXO/<name>" one below).
// The Pictures folder is QStandardPaths::PicturesLocation, or VEXO_PICTURES_DIR when set
// (tests always set it).
//
// Every album segment and file name passes the name validator and the resolved path stays
// inside the gallery folder, so nothing a project is called can write elsewhere.
class Gallery {
public:
    static constexpr const char* RootAlbum = "VEXO";

    static QString PicturesPath();
    // Pictures/"VEXO".
    static QString GalleryPath();
    // The folder of an album, made when missing; refused outside the gallery folder.
    static Result AlbumPath(const QString& album, QString& path);
    // Writes the PNG bytes atomically into the album under the file name (a bare name).
    static Result SaveImage(const QByteArray& png, const QString& album, const QString& fileName,
                            QString* written = nullptr);
    // A name made safe for a file or folder from free text (a project title): runs of
    // characters refused in file names become "_", spaces and dots at the ends go, an overlong
    // name is cut; a name that still does not pass becomes `fallback`.
    static QString SafeName(const QString& text, const QString& fallback = QStringLiteral("BD-VEXO"));
    // "VEXO/" + the project title made safe.
    static QString ProjectAlbum(const QString& projectName);
};

} // namespace VEXO::Platform
