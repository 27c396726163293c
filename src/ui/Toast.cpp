/*
 * Wraps a message into at most three lines, sizes a panel to them and paints it at its slot plus a
 * content offset. SetContent stores the wrapped lines for paintEvent, while SlotSizeFor wraps
 * again to measure. MoveToSlot places the toast directly the first time and later starts a Glide
 * coroutine, which a newer move or ResetSlot stops by advancing the generation counter. Changes of
 * slot, offset and text meet in UpdateGeometry.
 */
#include "ui/Toast.h"

#include "core/FrameClock.h"
#include "ui/Easing.h"
#include "ui/FontManager.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace VEXO::Utilities {

namespace {
constexpr int kHeight = 56;
constexpr int kPadding = 32;
constexpr int kVerticalPadding = 14;
constexpr int kMinWidth = 260;
constexpr int kMaxWidth = 640;
constexpr int kTextWidth = kMaxWidth - 2 * kPadding;
QFont ToastFont() { return UI::FontManager::Themed(UI::FontManager::REGULAR, 20); }
} // namespace

Toast::Toast(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("Toast"));
}

QStringList Toast::LinesFor(const QString& content)
{
    QStringList lines;
    if (content.isEmpty())
        return lines;
    QString prepared = content;
    // QTextLayout breaks at a line separator, not at a newline; swapping one character for one
    // keeps the length.
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = ToastFont();
    QTextLayout layout(prepared, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set first, since it decides how much text the line takes and so the
        // textLength read below.
        line.setLineWidth(kTextWidth);
        const bool last = lines.size() == MaxLines - 1;
        const bool more = line.textStart() + line.textLength() < prepared.size();
        if (last && more) {
            // What does not fit in three lines ends in an ellipsis on the third.
            QString rest = prepared.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, kTextWidth);
            break;
        }
        QString piece = prepared.mid(line.textStart(), line.textLength());
        piece.remove(QChar::LineSeparator);
        lines << piece.trimmed();
    }
    layout.endLayout();
    return lines;
}

QSize Toast::SlotSizeFor(const QString& content)
{
    const QFontMetrics metrics(ToastFont());
    int widest = 0;
    const QStringList lines = LinesFor(content);
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // At a line spacing of 24, one line needs 52 and is raised to 56, while three need 100.
    const int height = std::max(kHeight, static_cast<int>(lines.size()) * metrics.lineSpacing() + 2 * kVerticalPadding);
    // Empty text gives 64, raised to 260.
    return QSize(std::clamp(widest + 2 * kPadding, kMinWidth, kMaxWidth), height);
}

void Toast::SetContent(const QString& content)
{
    text_ = content;
    lines_ = LinesFor(content);
    UpdateGeometry();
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
    UpdateGeometry();
    emit ContentMoved();
}

QSize Toast::SlotSize() const { return SlotSizeFor(text_); }

void Toast::MoveToSlot(QPoint slot)
{
    // A layout pass may repeat the same slot; returning keeps a running glide from starting over.
    if (placed_ && slot == target_)
        return;
    target_ = slot;
    const uint64_t ticket = glides_.Next();
    if (!placed_) {
        placed_ = true;
        slot_ = slot;
        UpdateGeometry();
        return;
    }
    // Starts from the current slot_, so a toast redirected halfway does not jump. The glide has
    // its own scope, so CancelAll on Tasks() does not end it.
    glideTasks_.Start(Glide(slot_, slot, ticket));
}

void Toast::ResetSlot()
{
    // Taking a new ticket ends a glide still waiting for its next frame, which would otherwise
    // overwrite the next immediate placement.
    glides_.Next();
    placed_ = false;
}

Task Toast::Glide(QPointF from, QPoint to, uint64_t ticket)
{
    double t = 0.0;
    while (t < SlotGlide) {
        if (!glides_.IsCurrent(ticket))
            co_return;
        t += FrameClock::Main().DeltaTime();
        slot_ = UI::Lerp(from, QPointF(to), UI::EaseOut(t / SlotGlide));
        UpdateGeometry();
        co_await NextFrame();
    }
    if (glides_.IsCurrent(ticket)) {
        // The last frame can carry t past SlotGlide, so the exact target is set here.
        slot_ = to;
        UpdateGeometry();
    }
}

void Toast::UpdateGeometry()
{
    setGeometry(QRect((slot_ + contentPosition_).toPoint(), SlotSize()));
}

void Toast::paintEvent(QPaintEvent*)
{
    if (alpha_ <= 0.0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(alpha_);
    QPainterPath path;
    // A one-line toast gets round ends of radius 28; a taller one keeps 28.
    const double radius = std::min(height(), kHeight) / 2.0;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    painter.fillPath(path, background_);
    painter.setPen(textColor_);
    const QFont font = ToastFont();
    painter.setFont(font);
    const int spacing = QFontMetrics(font).lineSpacing();
    // Centres the block: three lines of 24 in a height of 100 start at 14.
    int y = (height() - static_cast<int>(lines_.size()) * spacing) / 2;
    for (const QString& line : lines_) {
        // One line at a time, never wrapped again or read as anything but text.
        painter.drawText(QRect(kPadding / 2, y, width() - kPadding, spacing), Qt::AlignCenter | Qt::TextSingleLine, line);
        y += spacing;
    }
}

} // namespace VEXO::Utilities
