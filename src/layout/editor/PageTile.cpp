/*
 * Draws a page as a picture centred in a fixed cell. LoadThumbnail decodes the image and derives
 * the geometry from its aspect, ShowFrame switches the selection frame, and both request a repaint
 * that works from this stored state. A subclass sets pageId and data before it calls
 * LoadThumbnail.
 */
#include "layout/editor/PageTile.h"

#include "layout/editor/PageThumbnail.h"
#include "ui/ColorManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace VEXO::Editor::Interfaces {

using UI::ColorManager;

PageTile::PageTile(double maxSide, double frameMargin, int labelHeight, QWidget* parent)
    : QWidget(parent), maxSide_(maxSide), frameMargin_(frameMargin), labelHeight_(labelHeight)
{
    setFixedSize(CellSize(maxSide, frameMargin, labelHeight));
    setCursor(Qt::PointingHandCursor);
    geometry_ = PageTileGeometry::For({}, maxSide_, frameMargin_);
}

QSize PageTile::CellSize(double maxSide, double frameMargin, int labelHeight)
{
    // Rounded up, with 4 spare pixels: the side strip's 85.2 + 5 = 90.2 becomes 91, so its cell is
    // 95 wide.
    const int side = int(std::ceil(maxSide + frameMargin)) + 4;
    return {side, side + labelHeight};
}

void PageTile::LoadThumbnail()
{
    image = PageThumbnail::Load(pageId);
    geometry_ = PageTileGeometry::For(PageThumbnail::Aspect(image, data.get()), maxSide_, frameMargin_);
    update();
}

void PageTile::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PageTile::ShowFrame(bool shown)
{
    frameShown_ = shown;
    update();
}

QRectF PageTile::TileRect() const
{
    // Width serves for both axes because the cell is square above the label; height() would shift
    // the picture down towards the label.
    const double cell = width();
    const QSizeF t = geometry_.tile;
    return QRectF((cell - t.width()) / 2, (cell - t.height()) / 2, t.width(), t.height());
}

void PageTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tile = TileRect();
    const QPointF centre = tile.center();
    auto around = [&](QSizeF size) { return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()); };

    // Painted back to front: the frame is larger than the picture and would cover it if drawn
    // later.
    if (frameShown_) {
        QPainterPath frame;
        frame.addRoundedRect(around(geometry_.frame), 4, 4);
        p.fillPath(frame, ColorManager::Themed(ColorManager::MAIN));
    }
    // The shadow sits a pixel down and right of the picture.
    p.fillRect(around(geometry_.shadow).translated(1, 1), QColor(0, 0, 0, 60));
    if (!image.isNull())
        p.drawImage(tile, image);
    else
        p.fillRect(tile, Qt::white);
    p.setPen(QPen(QColor(0xc7, 0xc7, 0xcc), 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inward keeps the 1 pixel pen within the outline's bounds instead of straddling
    // them.
    p.drawRect(around(geometry_.outline).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace VEXO::Editor::Interfaces
