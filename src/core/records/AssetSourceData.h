#pragma once

#include "core/records/BubbleSourceData.h"
#include "core/records/FieldOptions.h"

#include <QImage>
#include <QString>
#include <QUuid>

#include <memory>

namespace VEXO::Serialization {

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

    const std::shared_ptr<QImage>& CachedSprite() const { return sprite; }
    void SetCachedSprite(std::shared_ptr<QImage> image) { sprite = std::move(image); }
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
    std::shared_ptr<QImage> sprite; // decoded picture, cached; not stored
};

} // namespace VEXO::Serialization
