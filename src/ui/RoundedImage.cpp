/*
 * Paints a widget in one flat colour whose alpha follows a rounded-rectangle shape, computed pixel
 * by pixel. The setters change the colour or the shape and drop the cached image; the next paint
 * calls Render, which rebuilds the cache at the current size and hands it to the painter.
 */
#include "ui/RoundedImage.h"

#include <QPainter>

namespace VEXO::UI {

RoundedImage::RoundedImage(QWidget* parent) : QWidget(parent)
{
    shape_.radius = 16.0;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedImage::Changed()
{
    cache_ = QImage();
    update();
}

void RoundedImage::SetColor(const QColor& color)
{
    color_ = color;
    Changed();
}

void RoundedImage::SetRadius(double radius)
{
    shape_.radius = radius;
    Changed();
}

void RoundedImage::SetBorderWidth(double width)
{
    shape_.borderWidth = width;
    Changed();
}

void RoundedImage::SetFallOff(double falloff)
{
    shape_.falloff = falloff;
    Changed();
}

void RoundedImage::SetFillAmount(double amount)
{
    shape_.fillAmount = amount;
    Changed();
}

void RoundedImage::SetFillDirection(RoundedRectShape::FillDirection direction)
{
    shape_.fillDirection = direction;
    Changed();
}

QImage RoundedImage::Render() const
{
    // A resize does not go through Changed, so the size check is what catches a stale cache then.
    if (!cache_.isNull() && cache_.size() == size())
        return cache_;
    RoundedRectShape shape = shape_;
    shape.width = width();
    shape.height = height();
    QImage image(size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Sampled at the pixel centre; a colour alpha of 200 with coverage 0.5 gives 100.
            const double c = shape.Coverage(x + 0.5, y + 0.5);
            line[x] = qRgba(color_.red(), color_.green(), color_.blue(), qRound(color_.alpha() * c));
        }
    }
    cache_ = image;
    return cache_;
}

void RoundedImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

} // namespace VEXO::UI
