/*
 * Finds, reads, shrinks and writes the single picture that goes with a record. Loading and saving
 * both pass through a memory buffer, so the size cap applies before decoding and the disk is
 * touched only once a PNG is fully encoded.
 */
#include "core/PictureFile.h"

#include "core/AtomicFile.h"
#include "core/NameValidator.h"
#include "core/serialization/RecordFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace VEXO {

QString PictureFile::InFolder(const QString& folder, const QString& recordedPath)
{
    if (folder.isEmpty() || recordedPath.isEmpty())
        return {};
    QString name = recordedPath;
    // Both separators are brought to one, so "C:\pics\a.png" and "/pics/a.png" both give "a.png".
    // A path ending in a separator gives an empty name.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString path;
    if (!NameValidator::ChildPath(folder, name, path))
        return {};
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return {};
    return path;
}

QImage PictureFile::Load(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isSymLink())
        return {};
    QByteArray bytes;
    if (!Serialization::RecordFile::Read(path, MaxFileBytes, bytes))
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before decoding, so an oversized picture is turned away without its
    // pixels being allocated. A format that cannot tell its size goes on to the decoder.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        return {};
    QImage picture;
    if (!reader.read(&picture))
        return {};
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage PictureFile::Constrain(const QImage& picture, int maxSide)
{
    if (picture.isNull() || std::max(picture.width(), picture.height()) <= maxSide)
        return picture;
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Result PictureFile::SavePng(const QString& path, const QImage& picture)
{
    if (path.isEmpty() || picture.isNull())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no picture or path"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("PNG encoding failed"));
    return AtomicFile::Write(path, png);
}

} // namespace VEXO
