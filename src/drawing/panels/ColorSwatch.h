#pragma once

#include <QAbstractButton>
#include <QColor>

namespace VEXO::Drawings {

// A round-cornered patch of one colour that can be clicked.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorSwatch(QColor color, QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // Ringed as the colour in use.
    void SetSelected(bool on);
    bool IsSelected() const { return selected_; }

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Drawn over the colour (the picker button's palette sign).
    virtual void PaintOver(QPainter& painter, const QRectF& area) {}

private:
    QColor color_;
    bool selected_ = false;
};

} // namespace VEXO::Drawings
