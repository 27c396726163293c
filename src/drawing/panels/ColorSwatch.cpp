/*
 * Paints a clickable patch in layers: checker, colour, border, selection ring, and last the
 * subclass's own drawing, which therefore ends on top. The setters only store state and ask for a
 * repaint.
 */
#include "drawing/panels/ColorSwatch.h"

#include "ui/ColorManager.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Drawings {

ColorSwatch::ColorSwatch(QColor color, QWidget* parent) : QAbstractButton(parent), color_(color)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ColorSwatch::SetColor(const QColor& color)
{
    color_ = color;
    update();
}

void ColorSwatch::SetSelected(bool on)
{
    if (selected_ == on)
        return;
    selected_ = on;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A selected patch shrinks to make room for the ring: the ring covers the outer 2 pixels, and
    // the patch's outline begins about 3.4 pixels in.
    const double inset = selected_ ? 4.0 : 1.5;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(area, 7, 7);
    if (color_.alpha() < 255) {
        // A checker shows through a see-through colour.
        p.save();
        p.setClipPath(path);
        p.fillRect(area, Qt::white);
        // Every second row of squares starts 6 pixels in: y = 0 paints at x = 0, 12, 24 and y = 6
        // at x = 6, 18, 30.
        for (int y = 0; y < height(); y += 6)
            for (int x = (y / 6) % 2 * 6; x < width(); x += 12)
                p.fillRect(QRect(x, y, 6, 6), QColor(0xd8, 0xd8, 0xd8));
        p.restore();
    }
    p.fillPath(path, color_);
    p.setPen(QPen(QColor(0, 0, 0, isDown() ? 110 : 50), 1.2));
    p.drawPath(path);
    if (selected_) {
        p.setPen(QPen(UI::ColorManager::Themed(UI::ColorManager::MAIN), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
    }
    PaintOver(p, area);
}

} // namespace VEXO::Drawings
