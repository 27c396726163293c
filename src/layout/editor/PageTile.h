#pragma once

#include "core/records/PageData.h"
#include "layout/editor/PageTileGeometry.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace VEXO::Editor::Interfaces {

// What the two page tiles share: the page's thumbnail sized from its aspect, the selection
// frame, the shadow and the outline. A page without a thumbnail shows a blank sheet of the
// page's proportions. The tile's widget is a fixed cell a little larger than the biggest
// frame, so tiles line up whatever their pictures' shapes.
class PageTile : public QWidget {
    Q_OBJECT
public:
    PageTile(double maxSide, double frameMargin, int labelHeight, QWidget* parent = nullptr);

    bool IsSelected() const { return isSelected; }
    bool FrameShown() const { return frameShown_; }
    int PageNumber() const { return pageNumber; }
    const QUuid& PageId() const { return pageId; }
    std::shared_ptr<Serialization::PageData> Data() const { return data; }
    const QImage& Image() const { return image; }
    bool HasThumbnail() const { return !image.isNull(); }
    const PageTileGeometry& Geometry() const { return geometry_; }
    // The rectangle the picture fills, in the widget.
    QRectF TileRect() const;
    // Cell size for a tile of this kind.
    static QSize CellSize(double maxSide, double frameMargin, int labelHeight);

protected:
    // Reads the page's thumbnail again; a tile refilled from the pool never keeps the picture
    // of the page it showed before.
    void LoadThumbnail();
    void ShowFrame(bool shown);
    void paintEvent(QPaintEvent* event) override;
    // Taken, so the release that makes the click comes back to the tile.
    void mousePressEvent(QMouseEvent* event) override;

    int pageNumber = 0;
    QUuid pageId;
    QImage image;
    bool isSelected = false;
    std::shared_ptr<Serialization::PageData> data;

private:
    double maxSide_;
    double frameMargin_;
    int labelHeight_;
    bool frameShown_ = false;
    PageTileGeometry geometry_;
};

} // namespace VEXO::Editor::Interfaces
