#pragma once

#include "core/records/AssetData.h"
#include "core/records/AssetSourceData.h"

#include <QLabel>
#include <QPoint>
#include <QUuid>

#include <functional>
#include <memory>

namespace VEXO::Editor {

// The ghost of a library picture being dragged: drawn above the page, following the pointer,
// and on release handing the picture to whatever panel lies under it.
class AssetPreview : public QLabel {
    Q_OBJECT
public:
    explicit AssetPreview(QWidget* layer);

    void SetContent(const QUuid& id);
    // The drop at `layerPoint` (a point of the ghost's layer): true when a panel took it.
    bool SendAsset(QPoint layerPoint);

    std::shared_ptr<Serialization::AssetData> asset;
    std::shared_ptr<Serialization::AssetSourceData> source;

    // The page editor's part of a drop: places picture `id` (a speech bubble with its texts) in
    // the panel under `layerPoint` of `layer`, one undo step; false outside every panel. Set by
    // the scene, which sees the editor.
    static inline std::function<bool(QWidget* layer, QPoint layerPoint, const QUuid& id)> dropInto;
};

} // namespace VEXO::Editor
