#pragma once

#include "core/Event.h"
#include "drawing/panels/ColorSelector.h"
#include "drawing/panels/ColorSwatch.h"

#include <QPointF>
#include <QPointer>

#include <optional>

namespace VEXO::Drawings {

// The current-colour button that opens the colour picker. A click while the picker is hidden
// shows it; a touch that begins outside the open picker closes it, judged once per frame on the
// first touch that began since the last frame.
class ColorPickerDraw : public ColorSwatch {
    Q_OBJECT
public:
    // `colorPicker` is the group holding the picker; it starts hidden.
    ColorPickerDraw(QWidget* colorPicker, ColorSelector* colorSelector, QWidget* parent = nullptr);
    ~ColorPickerDraw() override;

    bool IsDisplayed() const { return isDisplayed_; }
    QWidget* ColorPicker() const { return colorPicker_; }
    ColorSelector* Selector() const { return colorSelector_; }

    // A touch began at this canvas position (the position in its window); the screen's input
    // feeds it, tests may too. Only the first one of a frame counts.
    void TouchBegan(QPointF canvasPosition, QWidget* window);
    // The per-frame update, run from the frame clock.
    void Update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PaintOver(QPainter& painter, const QRectF& area) override;
    // The picker goes with the button: a screen closed with it open opens with it closed.
    void hideEvent(QHideEvent* event) override;

private:
    void OnClick();
    void ShowPicker(bool on);

    QPointer<QWidget> colorPicker_;
    QPointer<ColorSelector> colorSelector_;
    bool isDisplayed_ = false;
    struct Began {
        QPointF position;
        QPointer<QWidget> window;
    };
    std::optional<Began> began_;
    Subscription frame_;
};

} // namespace VEXO::Drawings
