/*
 * Names a project's cover file and leaves path lookup, reading, shrinking and writing to
 * PictureFile; only the fitting on a card is computed here.
 */
#include "navigation/projects/ProjectCover.h"

#include "core/PictureFile.h"

namespace VEXO::Navigation {

QString ProjectCover::FileName(const QString& projectId)
{
    return projectId + QStringLiteral(".png");
}

QString ProjectCover::Resolve(const QString& projectFolder, const QString& profileImagePath)
{
    return PictureFile::InFolder(projectFolder, profileImagePath);
}

QImage ProjectCover::Load(const QString& path)
{
    return PictureFile::Load(path);
}

QImage ProjectCover::Constrain(const QImage& picture, int maxSide)
{
    return PictureFile::Constrain(picture, maxSide);
}

Result ProjectCover::Save(const QString& path, const QImage& picture)
{
    return PictureFile::SavePng(path, picture);
}

QSizeF ProjectCover::Fit(const QSizeF& picture, const QSizeF& cover)
{
    // A zero side would make the ratios below divide by zero, so the cover size is returned
    // instead.
    if (picture.width() <= 0 || picture.height() <= 0 || cover.width() <= 0 || cover.height() <= 0)
        return cover;
    const double a = picture.width() / picture.height();
    const double f = cover.width() / cover.height();
    // In a 100 x 100 cover, a 400 x 200 picture has ratio 2 and becomes 200 x 100; a 200 x 400 one
    // has ratio 0.5 and becomes 100 x 200.
    if (a > f)
        return {a * cover.height(), cover.height()};
    return {cover.width(), cover.width() / a};
}

} // namespace VEXO::Navigation
