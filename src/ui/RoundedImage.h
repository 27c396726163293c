#pragma once

#include "ui/RoundedRectShape.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace VEXO::UI {

// The rounded-rectangle image: a colour drawn through a RoundedRectShape the size of the
// widget (border, edge falloff, fill amount and direction).
class RoundedImage : public QWidget {
    Q_OBJECT
public:
    explicit RoundedImage(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    const RoundedRectShape& Shape() const { return shape_; }
    void SetRadius(double radius);
    void SetBorderWidth(double width);
    void SetFallOff(double falloff);
    double FallOff() const { return shape_.falloff; }
    void SetFillAmount(double amount);
    void SetFillDirection(RoundedRectShape::FillDirection direction);

    // The shape as drawn at the widget's size (tests, snapshots).
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();

    QColor color_ = Qt::white;
    RoundedRectShape shape_;
    mutable QImage cache_;
};

} // namespace VEXO::UI
