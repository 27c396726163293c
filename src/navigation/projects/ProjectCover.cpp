#include "navigation/projects/ProjectCover.h"

#include "core/AtomicFile.h"
#include "core/NameValidator.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace VEXO::Navigation {

QString ProjectCover::FileName(const QString& projectId)
{
    return projectId + QStringLiteral(".png");
}

QString ProjectCover::Resolve(const QString& projectFolder, const QString& profileImagePath)
{
    if (projectFolder.isEmpty() || profileImagePath.isEmpty())
        return {};
    // Records written elsewhere may hold a full path; only its last part counts, on any platform.
    QString name = profileImagePath;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString path;
    if (!NameValidator::ChildPath(projectFolder, name, path))
        return {};
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return {};
    return path;
}

QImage ProjectCover::Load(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile() || info.size() > MaxFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        return {};
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage ProjectCover::Constrain(const QImage& picture, int maxSide)
{
    if (picture.isNull() || std::max(picture.width(), picture.height()) <= maxSide)
        return picture;
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Result ProjectCover::Save(const QString& path, const QImage& picture)
{
    if (picture.isNull())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no cover picture"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("cover could not be encoded"));
    return AtomicFile::Write(path, png);
}

QSizeF ProjectCover::Fit(const QSizeF& picture, const QSizeF& cover)
{
    if (picture.width() <= 0 || picture.height() <= 0 || cover.width() <= 0 || cover.height() <= 0)
        return cover;
    const double a = picture.width() / picture.height();
    const double f = cover.width() / cover.height();
    if (a > f)
        return {a * cover.height(), cover.height()};
    return {cover.width(), cover.width() / a};
}

} // namespace VEXO::Navigation
