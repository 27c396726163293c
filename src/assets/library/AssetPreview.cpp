/*
 * Shows a picture scaled to fit 110 by 110 while it is dragged, and on release passes its id to
 * the `dropInto` callback.
 */
#include "assets/library/AssetPreview.h"

#include "assets/AssetManager.h"

namespace VEXO::Editor {

AssetPreview::AssetPreview(QWidget* layer) : QLabel(layer)
{
    setObjectName(QStringLiteral("AssetPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void AssetPreview::SetContent(const QUuid& id)
{
    asset = std::make_shared<Serialization::AssetData>();
    asset->sourceId = id;
    auto* store = Navigation::AssetManager::Instance();
    source = store ? store->FindLocalAsset(id) : nullptr;
    QImage picture;
    if (store && source)
        store->GetLocalAssetTexture(id, picture);
    // Proportions are kept, so 400 by 200 becomes 110 by 55, and a smaller picture is enlarged; an
    // unreadable one stays null and the label shrinks to one pixel.
    const QImage shown = picture.isNull() ? QImage() : picture.scaled(110, 110, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(shown));
    resize(shown.size().expandedTo(QSize(1, 1)));
}

bool AssetPreview::SendAsset(QPoint layerPoint)
{
    const bool taken = asset && dropInto && dropInto(parentWidget(), layerPoint, asset->sourceId);
    source.reset();
    return taken;
}

} // namespace VEXO::Editor
