#pragma once

#include "core/records/BubbleSourceData.h"
#include "core/records/FieldOptions.h"

#include <QImage>
#include <QString>
#include <QUuid>

#include <memory>

namespace VEXO::Serialization {

// A decoded library picture: covers the whole picture, pivot at its centre, 100 pixels per unit.
struct AssetSprite {
    static constexpr float PixelsPerUnit = 100;
    QImage texture;       // Format_ARGB32, not premultiplied
    bool bilinear = true; // filtering when drawn scaled; point sampling when false
};

// A picture of the library: an entry of the picture indexes, keyed by its id.
class AssetSourceData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.AssetSourceData";

    QUuid id;
    QString sourceAdress;    // full-size file, relative to the global or the project picture folder
    QString thumbnailAdress; // thumbnail, relative to the global picture folder (corpus pictures)
    bool isLorvane = false;  // from the online library, or a corpus entry with an archive link
    QString title = QStringLiteral("");
    std::shared_ptr<BubbleSourceData> bubbleData;
    QString author = QStringLiteral("");
    QString arklink = QStringLiteral("");

    AssetSourceData() = default;
    // Copy: every field, the same cached picture, and a deep copy of the bubble boxes.
    static std::shared_ptr<AssetSourceData> Copy(const AssetSourceData& source)
    {
        auto copy = std::make_shared<AssetSourceData>(source);
        copy->bubbleData = source.bubbleData ? BubbleSourceData::DeepCopy(source.bubbleData) : nullptr;
        return copy;
    }

    // The cached sprite, else the picture loaded from the first file found: the thumbnail under
    // `globalFolder`, the source under `globalFolder`, then the source under `localFolder` (the
    // open project's "LocalAssets", empty without a project); a blank 128 x 128 picture when
    // none exists. Project speech bubbles ("VIRGULE"/"BULLE" in the name) are point-sampled here.
    std::shared_ptr<AssetSprite> Sprite(const QString& globalFolder, const QString& localFolder);
    void SetSprite(std::shared_ptr<AssetSprite> value) { sprite = std::move(value); }
    // The cached sprite's picture, else loaded as Sprite does but with the bubble filtering the
    // other way round (bubbles bilinear, other project pictures point-sampled).
    QImage Texture(const QString& globalFolder, const QString& localFolder);
    void SetTexture(const QImage& value) { RefreshSprite(value); }
    // Caches a copy of `newTex`'s pixels as the sprite.
    void RefreshSprite(const QImage& newTex);
    const std::shared_ptr<AssetSprite>& CachedSprite() const { return sprite; }
    void Clear() { sprite.reset(); }

    template <class A>
    void Describe(A& a)
    {
        a.Field("id", id);
        a.Field("sourceAdress", sourceAdress);
        a.Field("thumbnailAdress", thumbnailAdress);
        a.Field("isLorvane", isLorvane);
        a.Field("title", title);
        a.Field("bubbleData", bubbleData);
        a.Field("author", author);
        a.Field("arklink", arklink);
    }

private:
    std::shared_ptr<AssetSprite> Load(const QString& globalFolder, const QString& localFolder,
                                      bool forTexture) const;

    std::shared_ptr<AssetSprite> sprite; // decoded picture, cached; not stored
};

} // namespace VEXO::Serialization
