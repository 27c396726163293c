#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace VEXO::Utilities {

// A colour swatch that opens a colour picker: a press that begins on the swatch shows the
// picker, a press outside the open picker hides it.
class ColorSelector : public QWidget {
    Q_OBJECT
public:
    // `picker` is the group holding the colour picker; it starts hidden.
    explicit ColorSelector(QWidget* picker, QWidget* parent = nullptr);
    ~ColorSelector() override;

    void ChangeColor(const QColor& color);
    QColor Color() const { return color_; }
    bool IsPickerDisplayed() const { return isPickerDisplayed_; }

    // A touch or press that has just begun, in global coordinates.
    void TouchBegan(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPicker(bool on);

    QPointer<QWidget> picker_;
    QColor color_ = Qt::black;
    bool isPickerDisplayed_ = false;
};

} // namespace VEXO::Utilities
