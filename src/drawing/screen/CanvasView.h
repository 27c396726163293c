#pragma once

#include "core/Event.h"
#include "drawing/TextureEditor.h"

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

namespace VEXO::Drawings {

// The canvas on screen: the picture with the mask's transparency cut into it and the stroke
// layer over it, drawn at the zoom (the widget is the picture's size times the zoom; it sits in
// the editor's scroll view). Pointer gestures go to the canvas as pixel points of the picture
// (bottom-up, y up); the cursor and the brush outline over it belong to the preview overlay
// on the scroll view's viewport. A layer change repaints only the widget rectangle over the pixels that
// changed, and a paint composes only the pixels under the rectangle it is asked for.
class CanvasView : public QWidget {
    Q_OBJECT
public:
    // The pointer travels this far (widget pixels) from the press before a drag is recognised.
    static constexpr int DragThreshold = 3;

    explicit CanvasView(QWidget* parent = nullptr);

    // Follows `editor` (which must outlive this view or be followed by SetEditor(nullptr)).
    void SetEditor(TextureEditor* editor);
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    // Resizes to the open picture at the zoom and repaints all of it.
    void PictureOpened();
    // Forgets a press or drag in progress (a new picture opened under it).
    void ResetGesture();

    // Widget point -> picture point (bottom-up pixels) and back.
    QPointF PicturePoint(QPointF widgetPoint) const;
    QPointF WidgetPoint(QPointF picturePoint) const;
    // Widget rectangle covering the bottom-up pixel rectangle `pixels`.
    QRect WidgetRect(const QRect& pixels) const;

    // The union of widget rectangles asked to repaint since the last ResetRepaintLog, and how
    // many asks there were: a gesture repaints what it touched, never the whole picture.
    QRect RepaintUnion() const { return repaintUnion_; }
    int RepaintCount() const { return repaintCount_; }
    void ResetRepaintLog()
    {
        repaintUnion_ = QRect();
        repaintCount_ = 0;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LayerChanged(const QRect& pixels);
    std::optional<QVector2D> Pixel(QPointF widgetPoint) const;
    // Composes picture, mask and stroke layer for the Qt (top-down) pixel rectangle `rows`.
    QImage Compose(const QRect& rows) const;

    TextureEditor* editor_ = nullptr;
    double zoom_ = 1.0;
    Subscription layerChanged_;
    bool pressed_ = false;
    bool dragging_ = false;
    int pointerId_ = 0;
    QPointF pressAt_;
    QRect repaintUnion_;
    int repaintCount_ = 0;
};

} // namespace VEXO::Drawings
