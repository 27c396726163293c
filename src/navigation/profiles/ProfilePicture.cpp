#include "navigation/profiles/ProfilePicture.h"

#include "core/AtomicFile.h"
#include "core/NameValidator.h"
#include "ui/ColorManager.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace VEXO::Navigation {

QString ProfilePicture::StandardPath(const QString& usersFolder, const QString& name)
{
    QString folder;
    if (!NameValidator::ChildPath(usersFolder, name, folder))
        return {};
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

QString ProfilePicture::Resolve(const QString& profileFolder, const QString& iconPath)
{
    if (profileFolder.isEmpty() || iconPath.isEmpty())
        return {};
    // Both separators: a record written on another platform names its folders with either.
    QString fileName = iconPath;
    fileName = fileName.mid(fileName.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
    QString path;
    if (!NameValidator::ChildPath(profileFolder, fileName, path))
        return {};
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return {};
    return path;
}

QImage ProfilePicture::Load(const QString& path)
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
    QImage picture;
    if (!reader.read(&picture))
        return {};
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage ProfilePicture::Constrain(const QImage& picture, int maxSide)
{
    const int longer = std::max(picture.width(), picture.height());
    if (picture.isNull() || longer <= maxSide)
        return picture;
    return picture.scaled(picture.size() * (double(maxSide) / longer), Qt::KeepAspectRatio,
                          Qt::SmoothTransformation);
}

Result ProfilePicture::Save(const QString& path, const QImage& picture)
{
    if (path.isEmpty() || picture.isNull())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no picture or path"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("PNG encoding failed"));
    return AtomicFile::Write(path, bytes);
}

QSizeF ProfilePicture::FitShortSide(const QSizeF& picture, double side)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {side, side};
    if (picture.width() > picture.height())
        return {side * picture.width() / picture.height(), side};
    return {side, side * picture.height() / picture.width()};
}

QSizeF ProfilePicture::FitLongSide(const QSizeF& picture, double side)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {side, side};
    if (picture.width() > picture.height())
        return {side, side * picture.height() / picture.width()};
    return {side * picture.width() / picture.height(), side};
}

QImage ProfilePicture::DefaultPicture(int side)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE).lighter(320));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE));
    const double s = side;
    painter.drawEllipse(QPointF(s * 0.5, s * 0.38), s * 0.18, s * 0.18);
    QPainterPath body;
    body.moveTo(s * 0.18, s);
    body.cubicTo(s * 0.18, s * 0.62, s * 0.82, s * 0.62, s * 0.82, s);
    body.closeSubpath();
    painter.drawPath(body);
    return picture;
}

} // namespace VEXO::Navigation
