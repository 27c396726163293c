/*
 * Turns a left press and release inside the widget into clickEvent. An accepted click raises a
 * busy flag and starts a delayed task that lowers it.
 */
#include "ui/ClickableItem.h"

#include "ui/RoundedImage.h"

#include <QMouseEvent>

namespace VEXO::UI {

ClickableItem::ClickableItem(RoundedImage* shadow, QWidget* parent) : QWidget(parent), shadow_(shadow)
{
    setCursor(Qt::PointingHandCursor);
}

QColor ClickableItem::GetColor() const { return shadow_ ? shadow_->Color() : QColor(); }

void ClickableItem::SetColor(const QColor& color)
{
    if (shadow_)
        shadow_->SetColor(color);
}

void ClickableItem::Click()
{
    if (!isEnable_ || isClicking_)
        return;
    // The flag is raised before the signal goes out, so a handler that calls Click again is
    // ignored.
    isClicking_ = true;
    tasks_.Start([](ClickableItem* self) -> Task {
        co_await WaitSeconds(ClickLock);
        self->isClicking_ = false;
    }(this));
    emit clickEvent();
}

void ClickableItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ClickableItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void ClickableItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tasks_.CancelAll();
    // With the pending unlock cancelled, nothing else would lower the flag.
    isClicking_ = false;
}

} // namespace VEXO::UI
