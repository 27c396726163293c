#include "core/records/AssetSourceData.h"

#include "core/Log.h"
#include "core/PictureAddress.h"

#include <QFileInfo>
#include <QImageReader>

namespace VEXO::Serialization {

namespace {

constexpr int MaxSide = 16384;

// Decodes a PNG or JPEG file; what does not decode leaves the 8 x 8 placeholder, as the
// platform decoder does.
QImage Decode(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(2048); // megabytes: an ordinary 48-megapixel photo fits
    const QSize size = reader.size();
    QImage image;
    if (size.isValid() && size.width() <= MaxSide && size.height() <= MaxSide)
        image = reader.read();
    if (image.isNull()) {
        image = QImage(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The file a stored address names, when the resolver accepts it and the file exists. A refused
// address is never touched; it ends as a file not found, since an old absolute project path is
// tried against the global folder first.
using Resolver = Result (*)(const QString& folder, const QString& address, QString& path);
QString ExistingFile(Resolver resolve, const QString& folder, const QString& address)
{
    if (address.isEmpty() || folder.isEmpty())
        return {};
    QString path;
    if (!resolve(folder, address, path))
        return {};
    return QFileInfo(path).isFile() ? path : QString();
}

bool IsBubbleName(const QString& name)
{
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String("VIRGULE")) || upper.contains(QLatin1String("BULLE"));
}

} // namespace

std::shared_ptr<AssetSprite> AssetSourceData::Load(const QString& globalFolder, const QString& localFolder,
                                                   bool forTexture) const
{
    auto result = std::make_shared<AssetSprite>();
    // Global entries address files below the global folder; project entries are bare names in
    // the project's picture folder.
    QString file;
    if (!(file = ExistingFile(&PictureAddress::ResolveRelative, globalFolder, thumbnailAdress)).isEmpty()) {
        result->texture = Decode(file);
    } else if (!(file = ExistingFile(&PictureAddress::ResolveRelative, globalFolder, sourceAdress)).isEmpty()) {
        result->texture = Decode(file);
    } else if (!(file = ExistingFile(&PictureAddress::Resolve, localFolder, sourceAdress)).isEmpty()) {
        result->texture = Decode(file);
        result->bilinear = IsBubbleName(sourceAdress) == forTexture;
    } else {
        Log::Warning(forTexture ? QStringLiteral("Texture asked but file not found")
                                : QStringLiteral("Sprite asked but file not found"));
        result->texture = QImage(128, 128, QImage::Format_ARGB32);
        result->texture.fill(Qt::transparent);
    }
    return result;
}

std::shared_ptr<AssetSprite> AssetSourceData::Sprite(const QString& globalFolder, const QString& localFolder)
{
    if (!sprite)
        sprite = Load(globalFolder, localFolder, false);
    return sprite;
}

QImage AssetSourceData::Texture(const QString& globalFolder, const QString& localFolder)
{
    if (!sprite)
        sprite = Load(globalFolder, localFolder, true);
    return sprite->texture;
}

void AssetSourceData::RefreshSprite(const QImage& newTex)
{
    auto fresh = std::make_shared<AssetSprite>();
    fresh->texture = newTex.convertToFormat(QImage::Format_ARGB32).copy();
    sprite = std::move(fresh);
}

} // namespace VEXO::Serialization
