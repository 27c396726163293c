#pragma once

#include <QColor>
#include <QWidget>

namespace VEXO::UI {

// The colour picker: a saturation/value square over a hue strip. Its current colour is read
// and set; a pick by the pointer announces the new colour.
class ColorPicker : public QWidget {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    QSize sizeHint() const override { return {240, 280}; }

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect Square() const;
    QRect Strip() const;
    void Pick(QPoint at, bool press);

    QColor color_ = Qt::black;
    double hue_ = 0.0; // kept apart so greys keep their hue
    bool onStrip_ = false;
};

} // namespace VEXO::UI
