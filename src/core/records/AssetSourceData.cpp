#include "core/records/AssetSourceData.h"

#include "core/Log.h"

#include <QDir>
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

// Combining a folder with an absolute path gives that path.
QString Combine(const QString& folder, const QString& file)
{
    return QDir::isAbsolutePath(file) ? file : QDir(folder).filePath(file);
}

bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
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
    if (!thumbnailAdress.isEmpty() && IsFile(Combine(globalFolder, thumbnailAdress))) {
        result->texture = Decode(Combine(globalFolder, thumbnailAdress));
    } else if (!sourceAdress.isEmpty() && IsFile(Combine(globalFolder, sourceAdress))) {
        result->texture = Decode(Combine(globalFolder, sourceAdress));
    } else if (!sourceAdress.isEmpty() && !localFolder.isEmpty() &&
               IsFile(Combine(localFolder, sourceAdress))) {
        result->texture = Decode(Combine(localFolder, sourceAdress));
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
