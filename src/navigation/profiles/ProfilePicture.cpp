/*
 * Builds picture paths, computes display sizes and draws the default silhouette. Reading, scaling
 * and writing are passed on to PictureFile, so its limits and checks apply here too.
 */
#include "navigation/profiles/ProfilePicture.h"

#include "core/NameValidator.h"
#include "core/PictureFile.h"
#include "ui/ColorManager.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Navigation {

QString ProfilePicture::StandardPath(const QString& usersFolder, const QString& name)
{
    QString folder;
    // ChildPath both checks the name and fills folder, so no path is put together from a refused
    // name.
    if (!NameValidator::ChildPath(usersFolder, name, folder))
        return {};
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

QString ProfilePicture::Resolve(const QString& profileFolder, const QString& iconPath)
{
    return PictureFile::InFolder(profileFolder, iconPath);
}

QImage ProfilePicture::Load(const QString& path)
{
    return PictureFile::Load(path);
}

QImage ProfilePicture::Constrain(const QImage& picture, int maxSide)
{
    return PictureFile::Constrain(picture, maxSide);
}

Result ProfilePicture::Save(const QString& path, const QImage& picture)
{
    return PictureFile::SavePng(path, picture);
}

// A 400 by 200 picture with side 150 gives 300 by 150. An empty size, such as a null image's,
// gives a square instead of a division by zero.
QSizeF ProfilePicture::FitShortSide(const QSizeF& picture, double side)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {side, side};
    if (picture.width() > picture.height())
        return {side * picture.width() / picture.height(), side};
    return {side, side * picture.height() / picture.width()};
}

// The same 400 by 200 picture gives 150 by 75 here, so the result fits inside a square of that
// side.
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
    // A new QImage holds uninitialized pixels, so the fill must come before any drawing.
    picture.fill(UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE).lighter(320));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE));
    // Every coordinate is a fraction of the side, so the figure scales with it. At 256 the head is
    // centred at (128, 97.28) with radius 46.08.
    const double s = side;
    painter.drawEllipse(QPointF(s * 0.5, s * 0.38), s * 0.18, s * 0.18);
    QPainterPath body;
    body.moveTo(s * 0.18, s);
    // The curve starts and ends on the bottom edge and peaks at about 0.715 of the side, below the
    // head's lowest point at 0.56.
    body.cubicTo(s * 0.18, s * 0.62, s * 0.82, s * 0.62, s * 0.82, s);
    body.closeSubpath();
    painter.drawPath(body);
    return picture;
}

} // namespace VEXO::Navigation
