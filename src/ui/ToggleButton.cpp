/*
 * Draws a switch whose knob slides and whose colour blends between its two end states. A left
 * click flips the flag and goes through the virtual SetValue, which starts the Animate task, or
 * jumps straight to the end when the widget is hidden. Both ways write through SetLook, which
 * stores the knob and colour that paintEvent reads. Only a click emits OnValueChanged; setting the
 * value from code emits nothing.
 */
#include "ui/ToggleButton.h"

#include "core/FrameClock.h"
#include "ui/Easing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace VEXO::UI {

namespace {
QColor Mix(const QColor& a, const QColor& b, double w)
{
    return QColor::fromRgbF(static_cast<float>(Lerp(a.redF(), b.redF(), w)), static_cast<float>(Lerp(a.greenF(), b.greenF(), w)),
                            static_cast<float>(Lerp(a.blueF(), b.blueF(), w)), static_cast<float>(Lerp(a.alphaF(), b.alphaF(), w)));
}
} // namespace

ToggleButton::ToggleButton(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ToggleButton::OnClick()
{
    isToggle_ = !isToggle_;
    SetValue(isToggle_);
    emit OnValueChanged(isToggle_);
}

void ToggleButton::SetValue(bool b)
{
    isToggle_ = b;
    // Taken on the hidden path too, so an animation still suspended cannot overwrite the look set
    // by the jump.
    const uint64_t ticket = animations_.Next(); // a newer call stops the older animation
    if (isVisible())
        tasks_.Start(Animate(b, ticket));
    else
        SetLook(b ? 1.0 : 0.0, b ? enabledColor : disabledColor);
}

Task ToggleButton::Animate(bool b, uint64_t ticket)
{
    // A knob already part of the way only travels the rest.
    double elapsed = AnimationDuration * (b ? knob_ : 1.0 - knob_);
    // Turning on with the knob at 0.25 starts at 0.3 * 0.25 = 0.075 and leaves 0.225 s to run. A
    // knob already at its end starts at 0.3, so the loop is skipped.
    while (elapsed < AnimationDuration) {
        // Checked after each resume, because SetValue may have run while the task was suspended.
        if (!animations_.IsCurrent(ticket))
            co_return;
        const double w = SmoothStep(0.0, 1.0, elapsed / AnimationDuration);
        SetLook(Lerp(b ? 0.0 : 1.0, b ? 1.0 : 0.0, w), b ? Mix(disabledColor, enabledColor, w) : Mix(enabledColor, disabledColor, w));
        elapsed += FrameClock::Main().DeltaTime();
        co_await NextFrame();
    }
    // The loop stops without drawing the full duration, so the exact end position and colour are
    // set here.
    if (animations_.IsCurrent(ticket))
        SetLook(b ? 1.0 : 0.0, b ? enabledColor : disabledColor);
}

void ToggleButton::SetLook(double knob, const QColor& background)
{
    knob_ = Clamp01(knob);
    background_ = background;
    update();
}

void ToggleButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ToggleButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the widget leaves the value as it was, so a press can be abandoned by
    // dragging off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick();
}

void ToggleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = track.height() / 2.0;
    QPainterPath path;
    path.addRoundedRect(track, r, r);
    painter.fillPath(path, background_);
    const double d = track.height() - 6.0;
    // At 64 x 34 the track is 62 x 32 and the knob 26 wide, so x runs from 4 to 4 + 30 = 34, 3 px
    // clear of the track at both ends.
    const double x = track.left() + 3.0 + (track.width() - 6.0 - d) * knob_;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 3.0, d, d));
}

} // namespace VEXO::UI
