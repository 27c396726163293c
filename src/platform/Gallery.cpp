/*
 * Turns album and picture names into paths under the Pictures folder and writes PNG bytes there.
 * SaveImage has AlbumPath resolve and create the folder, then checks the file name against that
 * folder and hands the bytes to the atomic writer. A failure at any of these steps returns the
 * same message key, with the cause in the detail text. SafeName works ahead of this path: it turns
 * free text into a name that ProjectAlbum can join to the root album.
 */
#include "platform/Gallery.h"

#include "core/AtomicFile.h"
#include "core/NameValidator.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace VEXO::Platform {

namespace {
const QString kRefusedKey = QStringLiteral("TO_gallery_failed");
}

// The variable is read on each call, and an empty value counts as unset. cleanPath drops a
// trailing slash, so the paths joined onto the result have one separator.
QString Gallery::PicturesPath()
{
    const QByteArray overridden = qgetenv("VEXO_PICTURES_DIR");
    QString path = overridden.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                        : QString::fromLocal8Bit(overridden);
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/Pictures");
    return QDir::cleanPath(path);
}

QString Gallery::GalleryPath()
{
    return PicturesPath() + QLatin1Char('/') + QLatin1String(RootAlbum);
}

Result Gallery::AlbumPath(const QString& album, QString& path)
{
    // Splitting an empty album gives one empty segment, which fails the root test.
    const QStringList segments = album.split(QLatin1Char('/'));
    if (segments.isEmpty() || segments.front() != QLatin1String(RootAlbum))
        return Result::Fail(kRefusedKey, QStringLiteral("album outside the gallery: ") + album);
    const QString pictures = PicturesPath();
    if (!QDir().mkpath(pictures))
        return Result::Fail(kRefusedKey, QStringLiteral("no pictures folder: ") + pictures);
    QString folder = pictures;
    // Each pass goes one folder deeper: "VEXO/Trip" visits Pictures/VEXO, then Pictures/VEXO/Trip.
    for (const QString& segment : segments) {
        QString child;
        if (Result r = NameValidator::ChildPath(folder, segment, child); !r)
            return Result::Fail(kRefusedKey, QStringLiteral("album name refused: %1 (%2)").arg(album, r.detail));
        if (!QDir().mkpath(child) || !NameValidator::IsInside(pictures, child))
            return Result::Fail(kRefusedKey, QStringLiteral("album folder refused: ") + child);
        folder = child;
    }
    // The album "VEXO" ends on the gallery folder itself, which the equality lets through.
    if (folder != GalleryPath() && !NameValidator::IsInside(GalleryPath(), folder))
        return Result::Fail(kRefusedKey, QStringLiteral("album outside the gallery: ") + folder);
    // The output is set only on success; a refusal leaves the caller's string as it was.
    path = folder;
    return Result::Ok();
}

Result Gallery::SaveImage(const QByteArray& png, const QString& album, const QString& fileName, QString* written)
{
    QString folder;
    if (Result r = AlbumPath(album, folder); !r)
        return r;
    QString file;
    if (Result r = NameValidator::ChildPath(folder, fileName, file); !r)
        return Result::Fail(kRefusedKey, QStringLiteral("picture name refused: %1 (%2)").arg(fileName, r.detail));
    if (Result r = AtomicFile::Write(file, png); !r)
        return Result::Fail(kRefusedKey, r.detail);
    if (written)
        *written = file;
    return Result::Ok();
}

QString Gallery::SafeName(const QString& text, const QString& fallback)
{
    static const QRegularExpression refused(QStringLiteral("[<>:\"/\\\\|?*\\x00-\\x1F\\x7F\\p{Cf}\\p{Zl}\\p{Zp}]+"));
    QString name = NameValidator::Normalized(text);
    name.replace(refused, QStringLiteral("_"));
    // Ends that some platform refuses or silently drops.
    while (!name.isEmpty() && (name.back().isSpace() || name.back() == QLatin1Char('.')))
        name.chop(1);
    while (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    // Room for any file made from the name: cut whole characters until it fits.
    while (!name.isEmpty() && name.toUtf8().size() > NameValidator::MaxFileNameBytes - 16) {
        // chop removes one UTF-16 unit. A high surrogate left at the end has just lost its low
        // half, so it goes too.
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    if (name.isEmpty() || name == QStringLiteral("_") || !NameValidator::Check(name, u".png"))
        return fallback;
    return name;
}

QString Gallery::ProjectAlbum(const QString& projectName)
{
    return QLatin1String(RootAlbum) + QLatin1Char('/') + SafeName(projectName);
}

} // namespace VEXO::Platform
