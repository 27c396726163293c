#include "drawing/panels/ColorPickerDraw.h"

#include "core/FrameClock.h"
#include "drawing/panels/ColorSelector.h"
#include "drawing/panels/LocalizedToolTip.h"
#include "drawing/panels/ToolIcon.h"
#include "navigation/StateElementAdapter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

namespace VEXO::Drawings {

ColorPickerDraw::ColorPickerDraw(QWidget* colorPicker, ColorSelector* colorSelector, QWidget* parent)
    : ColorSwatch(Qt::black, parent), colorPicker_(colorPicker), colorSelector_(colorSelector)
{
    setObjectName(QStringLiteral("ColorPickerDraw"));
    new LocalizedToolTip(this, QStringLiteral("DR_pick_color"));
    ShowPicker(false);
    connect(this, &ColorSwatch::clicked, this, &ColorPickerDraw::OnClick);
    qApp->installEventFilter(this);
    frame_ = FrameClock::Main().OnFrame.Subscribe([this](double) { Update(); });
}

ColorPickerDraw::~ColorPickerDraw()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void ColorPickerDraw::OnClick()
{
    if (!isDisplayed_)
        ShowPicker(true);
}

void ColorPickerDraw::ShowPicker(bool on)
{
    isDisplayed_ = on;
    // A touch already under way when the picker opens (the one that clicked) never closes it.
    began_.reset();
    if (!colorPicker_)
        return;
    Navigation::StateElementAdapter::Apply(colorPicker_, on);
    if (on)
        colorPicker_->raise();
}

void ColorPickerDraw::TouchBegan(QPointF canvasPosition, QWidget* window)
{
    if (!began_)
        began_ = Began{canvasPosition, window};
}

void ColorPickerDraw::Update()
{
    if (!isDisplayed_ || !colorPicker_) {
        began_.reset();
        return;
    }
    if (!began_)
        return;
    const Began touch = *began_;
    began_.reset();
    // The position converts only within the picker's own window.
    if (!touch.window || touch.window != colorPicker_->window())
        return;
    const QPointF local = colorPicker_->mapFrom(touch.window, touch.position);
    if (!QRectF(colorPicker_->rect()).contains(local))
        ShowPicker(false);
}

bool ColorPickerDraw::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::TouchBegin) || !watched->isWidgetType() || !isDisplayed_)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Only presses in the picker's own window convert into it (the scaled canvas's view gets
    // the same press first, in window pixels).
    if (!colorPicker_ || widget->window() != colorPicker_->window())
        return false;
    // A touch on this button keeps the picker open, as it would open it.
    if (widget == this || isAncestorOf(widget))
        return false;
    QPointF local;
    if (type == QEvent::MouseButtonPress) {
        local = static_cast<QMouseEvent*>(event)->position();
    } else {
        const auto& points = static_cast<QTouchEvent*>(event)->points();
        if (points.isEmpty())
            return false;
        local = points.first().position();
    }
    TouchBegan(widget->mapTo(widget->window(), local), widget->window());
    return false;
}

void ColorPickerDraw::hideEvent(QHideEvent* event)
{
    ColorSwatch::hideEvent(event);
    if (isDisplayed_)
        ShowPicker(false);
}

void ColorPickerDraw::PaintOver(QPainter& painter, const QRectF& area)
{
    // The palette sign in black or white, whichever reads on the colour.
    const QColor ink = Color().lightnessF() > 0.6 || Color().alpha() < 128 ? QColor(0x27, 0x35, 0x6a) : QColor(Qt::white);
    const int size = int(std::min(area.width(), area.height()) * 0.6);
    painter.drawPixmap(QPointF(area.center().x() - size / 2.0, area.center().y() - size / 2.0),
                       ToolIcon::Paint(ToolIcon::Palette, ink, size));
}

} // namespace VEXO::Drawings
