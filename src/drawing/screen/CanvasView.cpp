/*
 * Draws the edited picture at a zoom and turns mouse input into pointer and drag calls on the
 * texture editor. The editor's layer changes arrive through a subscription and mark only the
 * touched rectangle for repainting; paintEvent then blends the source, stroke and mask layers for
 * that part. The widget's size is the picture size times the zoom, so PictureOpened has to run
 * after either changes. Picture points count y upwards from the bottom while widget points count
 * down from the top, so the mappings flip y by the picture height.
 */
#include "drawing/screen/CanvasView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace VEXO::Drawings {

namespace {

// The checkerboard behind transparent pixels, in widget pixels.
constexpr int CheckSize = 8;

} // namespace

CanvasView::CanvasView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawingCanvas"));
    // Qt does not clear the background for this widget, so paintEvent must fill the whole area
    // itself; the checkerboard does that even without a picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void CanvasView::SetEditor(TextureEditor* editor)
{
    editor_ = editor;
    // Drops the subscription to the former editor first, so passing null leaves the canvas
    // connected to nothing.
    layerChanged_.Reset();
    if (editor_)
        layerChanged_ = editor_->OnLayerChanged.Subscribe([this](TextureEditor::Layer, QRect pixels) { LayerChanged(pixels); });
    PictureOpened();
}

void CanvasView::SetZoom(double zoom)
{
    zoom_ = zoom;
    PictureOpened();
}

void CanvasView::PictureOpened()
{
    const bool open = editor_ && editor_->IsOpen();
    const QSize size = open ? QSize(int(std::lround(editor_->GetWidth() * zoom_)), int(std::lround(editor_->GetHeight() * zoom_)))
                            : QSize(1, 1);
    // A tiny picture can round to nothing: one pixel at zoom 0.25 gives 0, so each side is kept at
    // 1 or more.
    setFixedSize(size.expandedTo(QSize(1, 1)));
    update();
}

void CanvasView::ResetGesture()
{
    pressed_ = false;
    dragging_ = false;
}

// Undoes the zoom and then flips y. With a height of 100 and zoom 2, widget point (20, 20) is
// picture point (10, 90); WidgetPoint turns it back.
QPointF CanvasView::PicturePoint(QPointF w) const
{
    const double h = editor_ ? editor_->GetHeight() : 0.0;
    return QPointF(w.x() / zoom_, h - w.y() / zoom_);
}

QPointF CanvasView::WidgetPoint(QPointF p) const
{
    const double h = editor_ ? editor_->GetHeight() : 0.0;
    return QPointF(p.x() * zoom_, (h - p.y()) * zoom_);
}

QRect CanvasView::WidgetRect(const QRect& pixels) const
{
    const int h = editor_ ? int(editor_->GetHeight()) : 0;
    // Bottom-up rows y..y+height-1 are Qt rows h-y-height..h-y-1.
    const QRectF qt(pixels.x(), h - pixels.y() - pixels.height(), pixels.width(), pixels.height());
    // Rounds outwards and adds a pixel for the smoothing of neighbours. With a height of 100 and
    // zoom 0.5, picture rows 10 to 14 are Qt rows 85 to 89, or 42.5 to 45 on the widget, so widget
    // rows 41 to 45 are repainted.
    return QRectF(qt.x() * zoom_, qt.y() * zoom_, qt.width() * zoom_, qt.height() * zoom_).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void CanvasView::LayerChanged(const QRect& pixels)
{
    const QRect r = WidgetRect(pixels) & rect();
    if (r.isEmpty())
        return;
    repaintUnion_ |= r;
    ++repaintCount_;
    update(r);
}

// Blends one block of pixels, given in top-down Qt rows. The block must lie inside the picture and
// the three layers must share its size, because one row and column index is used for all of them
// without a check.
QImage CanvasView::Compose(const QRect& rows) const
{
    const QImage& source = editor_->SourceTexture();
    const QImage& stroke = editor_->DrawTexture();
    const QImage& mask = editor_->MagicWandTexture();
    QImage out(rows.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rows.height(); ++y) {
        const int row = rows.y() + y;
        const QRgb* s = reinterpret_cast<const QRgb*>(source.constScanLine(row)) + rows.x();
        const QRgb* d = reinterpret_cast<const QRgb*>(stroke.constScanLine(row)) + rows.x();
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(row)) + rows.x();
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < rows.width(); ++x) {
            // The mask keeps what it leaves opaque; the stroke layer lies over the result.
            const int sa = qAlpha(s[x]) * qAlpha(m[x]) / 255;
            const int da = qAlpha(d[x]);
            // Without a stroke here the source colour is kept as it is, and only its alpha is cut
            // by the mask.
            if (da == 0) {
                o[x] = qRgba(qRed(s[x]), qGreen(s[x]), qBlue(s[x]), sa);
                continue;
            }
            const int a = da + sa * (255 - da) / 255;
            if (a == 0) {
                o[x] = 0;
                continue;
            }
            // The colours are not premultiplied, so each is weighted by its alpha and divided by
            // the resulting one. Red 200 at alpha 128 over an opaque red 100 gives (25600 + 12700)
            // / 255 = 150.
            auto mix = [&](int dc, int sc) { return (dc * da + sc * sa * (255 - da) / 255) / a; };
            o[x] = qRgba(mix(qRed(d[x]), qRed(s[x])), mix(qGreen(d[x]), qGreen(s[x])), mix(qBlue(d[x]), qBlue(s[x])), a);
        }
    }
    return out;
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect area = event->rect();
    // Checkerboard under the picture, aligned to the widget so partial repaints match.
    const QColor light(250, 250, 250), dark(222, 222, 226);
    // Whole cells are drawn from the one holding the first pixel to the one holding the last:
    // columns 20 to 35 need cells 2 to 4.
    const int x0 = area.left() / CheckSize, x1 = area.right() / CheckSize;
    const int y0 = area.top() / CheckSize, y1 = area.bottom() / CheckSize;
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            p.fillRect(cx * CheckSize, cy * CheckSize, CheckSize, CheckSize, ((cx + cy) & 1) ? dark : light);
    if (!editor_ || !editor_->IsOpen())
        return;
    const QImage& source = editor_->SourceTexture();
    // The picture pixels under the area (Qt rows), one pixel of margin for smoothing.
    QRect rows = QRectF(area.x() / zoom_, area.y() / zoom_, area.width() / zoom_, area.height() / zoom_)
                     .toAlignedRect()
                     .adjusted(-1, -1, 1, 1) &
                 source.rect();
    if (rows.isEmpty())
        return;
    const QImage composed = Compose(rows);
    // The block was rounded outwards and has a margin, so without the clip it would draw past the
    // area whose checkerboard was just laid down.
    p.setClipRect(area);
    // Enlarged pixels stay crisp; reduced pictures are smoothed.
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
    p.drawImage(QRectF(rows.x() * zoom_, rows.y() * zoom_, rows.width() * zoom_, rows.height() * zoom_), composed);
}

// Gives nothing only when no picture is open. A point outside the picture is passed on unclamped,
// so a drag past the edge can yield negative or too large coordinates.
std::optional<QVector2D> CanvasView::Pixel(QPointF widgetPoint) const
{
    if (!editor_ || !editor_->IsOpen())
        return std::nullopt;
    const QPointF p = PicturePoint(widgetPoint);
    return QVector2D(float(p.x()), float(p.y()));
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    // One gesture at a time: while the left button is held, further presses of any button are
    // ignored.
    if (!editor_ || pressed_)
        return;
    // A right click is a single call. It does not set pressed_, so no drag or release follows it.
    if (event->button() == Qt::RightButton) {
        editor_->OnPointerDown(Pixel(event->position()), TextureEditor::RightButton);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    dragging_ = false;
    pointerId_ = 0;
    pressAt_ = event->position();
    editor_->OnPointerDown(Pixel(pressAt_), pointerId_);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    if (!editor_ || !pressed_)
        return;
    if (!dragging_) {
        // Small movements during a click are held back from the editor until the pointer is
        // DragThreshold away from the press. The move that crosses it sends both the begin and the
        // first drag, at the same point.
        if ((event->position() - pressAt_).manhattanLength() < DragThreshold)
            return;
        dragging_ = true;
        editor_->OnBeginDrag(Pixel(event->position()), pointerId_);
    }
    editor_->OnDrag(Pixel(event->position()), pointerId_);
}

// Only the left button's release ends a gesture. A press that never passed the threshold ends with
// the pointer-up call alone.
void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!editor_ || !pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    // The platform's order: the release first, then the end of a drag.
    editor_->OnPointerUp(Pixel(event->position()), pointerId_);
    if (dragging_) {
        dragging_ = false;
        editor_->OnEndDrag(Pixel(event->position()), pointerId_);
    }
}

} // namespace VEXO::Drawings
