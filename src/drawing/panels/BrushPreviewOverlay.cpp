/*
 * Draws the brush preview over the canvas and repaints only what moved. The overlay lets the mouse
 * through, so it learns the pointer from an application-wide event filter, which turns presses,
 * moves and touches on the viewport or its children into viewport points. Pointer, map, resize and
 * preview changes all meet in Update, which compares freshly computed rectangles with the stored
 * ones, requests repaints of the old and new places, and stores the result. paintEvent then draws
 * at those stored places.
 */
#include "drawing/panels/BrushPreviewOverlay.h"

#include "drawing/panels/CursorZone.h"
#include "ui/ColorManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTouchEvent>

namespace VEXO::Drawings {

using Shape = ToolPreview::Outline;

namespace {
// Room around an outline for its pen and halo.
constexpr double PenMargin = 3.0;
} // namespace

BrushPreviewOverlay::BrushPreviewOverlay(ToolPreview& preview, DrawProperties& properties, QWidget* viewport)
    : QWidget(viewport), preview_(preview), properties_(properties), viewport_(viewport)
{
    setObjectName(QStringLiteral("BrushPreviewOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (viewport) {
        setGeometry(viewport->rect());
        // Without tracking, Qt sends moves only while a button is held, and the outline would not
        // follow a hovering pointer.
        viewport->setMouseTracking(true);
        cursorZone_ = new CursorZone(preview_, viewport);
    }
    qApp->installEventFilter(this);
    raise();
    show();
    changed_ = preview_.OnChanged.Subscribe([this] { Update(); });
    Update();
}

BrushPreviewOverlay::~BrushPreviewOverlay()
{
    // qApp is null once the application object is gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

void BrushPreviewOverlay::SetPictureToViewport(PictureToViewport map, double zoom)
{
    map_ = std::move(map);
    zoom_ = zoom;
    Update();
}

void BrushPreviewOverlay::Repaint(const std::optional<QRectF>& area)
{
    // The halo pen is 3 wide and reaches 1.5 beyond the rectangle; the margin covers that and the
    // antialiased edge.
    if (area)
        update(area->adjusted(-PenMargin, -PenMargin, PenMargin, PenMargin).toAlignedRect());
}

void BrushPreviewOverlay::Update()
{
    // The screen may destroy the preview before its child widgets; then there is nothing to show.
    if (!changed_.Active())
        return;
    const auto outline = BrushPreviewLayout::OutlineAt(preview_, pointer_, zoom_);
    const bool outlineMoved = outline.has_value() != outline_.has_value() ||
                              (outline && (outline->rect != outline_->rect || outline->shape != outline_->shape));
    if (outlineMoved) {
        // The old place is repainted to erase the outline, the new one to draw it.
        Repaint(outline_ ? std::optional<QRectF>(outline_->rect) : std::nullopt);
        Repaint(outline ? std::optional<QRectF>(outline->rect) : std::nullopt);
        outline_ = outline;
    }

    const auto zone = BrushPreviewLayout::ZoneRect(preview_, map_);
    const qint64 key = preview_.ZonePreview().cacheKey();
    // A new fill picture in the same place has a different cacheKey, so it repaints too. This test
    // must come before zoneKey_ is updated below.
    if (zone != zone_ || (zone && key != zoneKey_)) {
        Repaint(zone_);
        Repaint(zone);
        zone_ = zone;
    }
    if (zone && key != zoneKey_) {
        zoneKey_ = key;
        // Converted once per picture rather than at each paint.
        zonePixmap_ = QPixmap::fromImage(preview_.ZonePreview());
    } else if (!zone && !zonePixmap_.isNull()) {
        zonePixmap_ = QPixmap();
        // Clearing the key makes even the same picture convert again when the zone is next shown.
        zoneKey_ = 0;
    }
}

void BrushPreviewOverlay::PointerMoved(QPointF viewportPoint)
{
    pointer_ = viewportPoint;
    Update();
}

void BrushPreviewOverlay::PointerLeft()
{
    pointer_.reset();
    Update();
}

// Returns false on every path: it only observes, and the canvas still gets its events.
bool BrushPreviewOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: look at the type before anything else.
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::Resize:
    case QEvent::ChildAdded:
    case QEvent::Leave:
        if (watched == viewport_) {
            if (type == QEvent::Resize) {
                setGeometry(viewport_->rect());
                Update();
            } else if (type == QEvent::ChildAdded) {
                raise(); // above a canvas the screen adds after the overlay
            } else {
                PointerLeft();
            }
        }
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: break;
    default: return false;
    }
    if (!viewport_ || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // mapTo needs the viewport to be an ancestor of the widget, which this check ensures.
    if (widget != viewport_ && !viewport_->isAncestorOf(widget))
        return false;
    const auto toViewport = [&](QPointF local) { return widget == viewport_ ? local : widget->mapTo(viewport_, local); };
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
        PointerMoved(toViewport(static_cast<QMouseEvent*>(event)->position()));
    } else {
        const auto& points = static_cast<QTouchEvent*>(event)->points();
        // Only the first touch point steers the outline. An event without points leaves the
        // pointer where it was.
        if (!points.isEmpty())
            PointerMoved(toViewport(points.first().position()));
    }
    return false;
}

void BrushPreviewOverlay::paintEvent(QPaintEvent* event)
{
    if (!changed_.Active())
        return;
    QPainter p(this);
    p.setClipRegion(event->region());
    // Drawn first, so the nib outline stays on top of the fill.
    if (zone_ && !zonePixmap_.isNull())
        p.drawPixmap(*zone_, zonePixmap_, QRectF(zonePixmap_.rect()));
    if (!outline_)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QColor main = UI::ColorManager::Themed(UI::ColorManager::MAIN);
    const QRectF r = outline_->rect;
    const auto strokeTwice = [&](auto draw) {
        // A white halo under the outline keeps it readable over dark strokes.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 200), 3.0));
        draw();
        // A 1.4 line over the 3.0 halo leaves 0.8 of white on each side.
        p.setPen(QPen(main, 1.4));
        draw();
    };
    switch (outline_->shape) {
    case Shape::Sphere: strokeTwice([&] { p.drawEllipse(r); }); break;
    case Shape::Rect: strokeTwice([&] { p.drawRect(r); }); break;
    // The stamp picture already carries its outline colours, so it is drawn as it is, without the
    // halo.
    case Shape::Texture: p.drawImage(r, preview_.TexturePreview()); break;
    case Shape::None: break;
    }
}

} // namespace VEXO::Drawings
