#include "ui/Toast.h"

#include "ui/FontManager.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace VEXO::Utilities {

namespace {
constexpr int kHeight = 56;
constexpr int kPadding = 32;
QFont ToastFont() { return UI::FontManager::Themed(UI::FontManager::REGULAR, 20); }
} // namespace

Toast::Toast(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("Toast"));
}

void Toast::SetContent(const QString& content)
{
    text_ = content;
    update();
}

void Toast::SetBackground(const QColor& color)
{
    background_ = color;
    update();
}

void Toast::SetTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void Toast::SetAlpha(double alpha)
{
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    update();
}

void Toast::SetContentPosition(QPointF position)
{
    contentPosition_ = position;
    emit ContentMoved();
}

QSize Toast::SlotSize() const
{
    const int textWidth = QFontMetrics(ToastFont()).horizontalAdvance(text_);
    return QSize(std::clamp(textWidth + 2 * kPadding, 260, 640), kHeight);
}

void Toast::paintEvent(QPaintEvent*)
{
    if (alpha_ <= 0.0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(alpha_);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kHeight / 2.0, kHeight / 2.0);
    painter.fillPath(path, background_);
    painter.setPen(textColor_);
    painter.setFont(ToastFont());
    painter.drawText(rect().adjusted(kPadding / 2, 0, -kPadding / 2, 0), Qt::AlignCenter, text_);
}

} // namespace VEXO::Utilities
