/*
 * Paints a colour swatch and shows or hides the picker widget according to where presses land. An
 * event filter on the application passes mouse and touch starts to TouchBegan in global
 * coordinates. That method tests them against the picker and the swatch.
 */
#include "ui/ColorSelector.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

namespace VEXO::Utilities {

ColorSelector::ColorSelector(QWidget* picker, QWidget* parent) : QWidget(parent), picker_(picker)
{
    setCursor(Qt::PointingHandCursor);
    ShowPicker(false);
    // Presses outside the swatch go to other widgets, so only an application-wide filter sees them
    // all.
    qApp->installEventFilter(this);
}

ColorSelector::~ColorSelector()
{
    // qApp is null once the application object is gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

void ColorSelector::ChangeColor(const QColor& color)
{
    color_ = color;
    update();
}

void ColorSelector::ShowPicker(bool on)
{
    isPickerDisplayed_ = on;
    if (picker_) {
        picker_->setVisible(on);
        if (on)
            picker_->raise();
    }
}

void ColorSelector::TouchBegan(QPoint globalPosition)
{
    // Hiding comes first, so a press on the swatch while the picker is open elsewhere ends with it
    // shown.
    if (isPickerDisplayed_ && picker_ && !picker_->rect().contains(picker_->mapFromGlobal(globalPosition)))
        ShowPicker(false);
    if (isVisible() && rect().contains(mapFromGlobal(globalPosition)))
        ShowPicker(true);
}

bool ColorSelector::eventFilter(QObject* watched, QEvent* event)
{
    // Only the widget the press lands on reports it, so each press is seen once.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        TouchBegan(mouse->globalPosition().toPoint());
    } else if (event->type() == QEvent::TouchBegin && watched->isWidgetType()) {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->points().isEmpty())
            TouchBegan(touch->points().first().globalPosition().toPoint());
    }
    // Nothing is consumed; the press still reaches its target.
    return false;
}

void ColorSelector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    p.fillPath(path, color_);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.5));
    p.drawPath(path);
}

} // namespace VEXO::Utilities
