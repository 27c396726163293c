/*
 * Paints a round two-colour button by hand and swaps the colours while the pointer is over it or
 * it is held down. The enter and leave handlers only record the hover state and request a repaint;
 * paintEvent combines that flag with isDown() to pick the colours. The icon is fixed at
 * construction and selects one of two drawings, both placed around the disc's centre.
 */
#include "navigation/titlebar/ProjectBarButton.h"

#include "ui/ColorManager.h"

#include <QPainter>
#include <QPainterPath>

namespace VEXO::Navigation {

ProjectBarButton::ProjectBarButton(Icon icon, QWidget* parent) : QAbstractButton(parent), icon_(icon)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void ProjectBarButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ProjectBarButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ProjectBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = UI::ColorManager::Themed(UI::ColorManager::MAIN);
    // The 2 wide pen is centred on the outline and reaches 1 beyond it, so the inset keeps the
    // ring unclipped: a 44 wide button gets a 40 wide disc.
    const QRectF disc = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(main, 2.0));
    painter.setBrush(hovered_ || isDown() ? main : QColor(Qt::white));
    painter.drawEllipse(disc);
    const QColor ink = hovered_ || isDown() ? QColor(Qt::white) : main;
    const QPointF c = disc.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    if (icon_ == Icon::Characters) {
        painter.drawEllipse(QRectF(c.x() - 5.5, c.y() - 11, 11, 11));
        QPainterPath shoulders;
        shoulders.moveTo(c.x() - 11, c.y() + 11);
        shoulders.cubicTo(c.x() - 11, c.y() + 1, c.x() + 11, c.y() + 1, c.x() + 11, c.y() + 11);
        shoulders.closeSubpath();
        painter.drawPath(shoulders);
    } else {
        const QRectF page(c.x() - 8, c.y() - 11, 16, 22);
        painter.setPen(QPen(ink, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(page, 2, 2);
        // The lines lie 6, 11 and 16 below the top of the 22 high page.
        for (int i = 0; i < 3; ++i)
            painter.drawLine(QPointF(page.left() + 4, page.top() + 6 + i * 5), QPointF(page.right() - 4, page.top() + 6 + i * 5));
    }
}

} // namespace VEXO::Navigation
