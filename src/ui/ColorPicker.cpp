/*
 * Lets the pointer choose hue on a strip and saturation and value on a square, and paints both
 * with their markers. Press and move events go through Pick, which updates the hue and colour,
 * repaints and emits colorChanged. SetColor changes the same state without emitting.
 */
#include "ui/ColorPicker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace VEXO::UI {

ColorPicker::ColorPicker(QWidget* parent) : QWidget(parent) { resize(sizeHint()); }

void ColorPicker::SetColor(const QColor& color)
{
    color_ = color.toRgb();
    // Qt reports a hue of -1 for greys, so the last real hue stays.
    if (color_.hsvHueF() >= 0)
        hue_ = color_.hsvHueF();
    update();
}

QRect ColorPicker::Square() const { return QRect(10, 10, width() - 20, height() - 60); }
QRect ColorPicker::Strip() const { return QRect(10, height() - 40, width() - 20, 28); }

void ColorPicker::Pick(QPoint at, bool press)
{
    // The press decides the target, with 6 extra pixels above and below the strip; later moves
    // keep to it even when the pointer leaves.
    if (press)
        onStrip_ = Strip().adjusted(0, -6, 0, 6).contains(at);
    if (onStrip_) {
        const QRect s = Strip();
        // At the default width of 240 the strip starts at 10 and is 220 wide, so x = 120 gives
        // 0.5.
        hue_ = std::clamp(double(at.x() - s.left()) / std::max(1, s.width()), 0.0, 0.9999);
    } else {
        const QRect q = Square();
        // Only a press must land inside the square; moves beyond it are clamped to its edges.
        if (press && !q.contains(at))
            return;
        const double sat = std::clamp(double(at.x() - q.left()) / std::max(1, q.width()), 0.0, 1.0);
        const double val = 1.0 - std::clamp(double(at.y() - q.top()) / std::max(1, q.height()), 0.0, 1.0);
        color_ = QColor::fromHsvF(static_cast<float>(hue_), static_cast<float>(sat), static_cast<float>(val),
                                  color_.alphaF());
    }
    // Applies a new hue while keeping saturation, value and alpha.
    color_ = QColor::fromHsvF(static_cast<float>(hue_), color_.hsvSaturationF(), color_.valueF(), color_.alphaF()).toRgb();
    update();
    emit colorChanged(color_);
}

void ColorPicker::mousePressEvent(QMouseEvent* event) { Pick(event->position().toPoint(), true); }
void ColorPicker::mouseMoveEvent(QMouseEvent* event) { Pick(event->position().toPoint(), false); }

void ColorPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRect q = Square();
    QLinearGradient sat(q.topLeft(), q.topRight());
    sat.setColorAt(0, Qt::white);
    sat.setColorAt(1, QColor::fromHsvF(static_cast<float>(hue_), 1.0f, 1.0f));
    p.fillRect(q, sat);
    QLinearGradient val(q.topLeft(), q.bottomLeft());
    val.setColorAt(0, QColor(0, 0, 0, 0));
    val.setColorAt(1, Qt::black);
    // Black fading in downwards over the white-to-hue gradient makes value fall from 1 to 0.
    p.fillRect(q, val);
    const QRect s = Strip();
    QLinearGradient hue(s.topLeft(), s.topRight());
    for (int i = 0; i <= 6; ++i)
        hue.setColorAt(i / 6.0, QColor::fromHsvF(std::min(0.9999f, i / 6.0f), 1.0f, 1.0f));
    p.fillRect(s, hue);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(q.left() + color_.hsvSaturationF() * q.width(), q.top() + (1.0 - color_.valueF()) * q.height()), 6, 6);
    p.drawRect(QRectF(s.left() + hue_ * s.width() - 3, s.top() - 2, 6, s.height() + 4));
}

} // namespace VEXO::UI
