#pragma once

#include "core/records/AssetSourceData.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace VEXO::Editor {

class ClusterDisplay;

// One picture tile of a corpus section: the picture's thumbnail in a box, highlighted while
// selected. A click asks the browser to toggle it. Tiles are pooled by the sections.
class ClusterAssetItem : public QWidget {
    Q_OBJECT
public:
    explicit ClusterAssetItem(QWidget* parent = nullptr);

    // Takes a copy of the global entry; its picture is read at once (the thumbnail first).
    void Init(ClusterDisplay* browser, std::shared_ptr<Serialization::AssetSourceData> record, float displaySize);
    // Back to the pool: no record, no highlight.
    void Release();
    void SetHighlight(bool on);
    bool Highlighted() const { return highlight_; }
    const std::shared_ptr<Serialization::AssetSourceData>& Content() const { return content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<ClusterDisplay> display;
    std::shared_ptr<Serialization::AssetSourceData> content;
    QImage picture_;
    float displaySize_ = 100;
    bool highlight_ = false;
};

} // namespace VEXO::Editor
