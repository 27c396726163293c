#pragma once

#include "core/Event.h"
#include "drawing/DrawProperties.h"
#include "drawing/ToolPreview.h"
#include "drawing/panels/BrushPreviewLayout.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace VEXO::Drawings {

class CursorZone;

// The brush preview on screen: a see-through layer over the canvas viewport, never taking the
// pointer, that draws the current nib's outline where the pointer is (at the canvas zoom) and
// the wand's or bucket's fill preview over the picture. It also makes the viewport the cursor
// zone. Only the rectangles that change are repainted.
class BrushPreviewOverlay : public QWidget {
    Q_OBJECT
public:
    using PictureToViewport = BrushPreviewLayout::PictureToViewport;

    // `preview` and `properties` must outlive the overlay; it lives as a child of `viewport`.
    BrushPreviewOverlay(ToolPreview& preview, DrawProperties& properties, QWidget* viewport);
    ~BrushPreviewOverlay() override;

    // How picture points (bottom-up pixels) land in the viewport, and the zoom (viewport pixels
    // per picture pixel); the screen calls it again after every zoom or scroll.
    void SetPictureToViewport(PictureToViewport map, double zoom);
    // Takes the preview's state again and repaints what changed.
    void Update();

    // The pointer is over the viewport at this point (viewport pixels), or has left it.
    void PointerMoved(QPointF viewportPoint);
    void PointerLeft();

    std::optional<QPointF> Pointer() const { return pointer_; }
    double Zoom() const { return zoom_; }
    // What is drawn now.
    std::optional<BrushPreviewLayout::Outline> ShownOutline() const { return outline_; }
    std::optional<QRectF> ShownZone() const { return zone_; }
    CursorZone* Zone() const { return cursorZone_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Repaint(const std::optional<QRectF>& area);

    ToolPreview& preview_;
    DrawProperties& properties_;
    QPointer<QWidget> viewport_;
    CursorZone* cursorZone_ = nullptr;
    PictureToViewport map_;
    double zoom_ = 1.0;
    std::optional<QPointF> pointer_;
    std::optional<BrushPreviewLayout::Outline> outline_;
    std::optional<QRectF> zone_;
    QPixmap zonePixmap_;
    qint64 zoneKey_ = 0;
    Subscription changed_;
};

} // namespace VEXO::Drawings
