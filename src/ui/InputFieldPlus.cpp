#include "ui/InputFieldPlus.h"

#include <QPalette>

namespace VEXO::UI {

InputFieldPlus::InputFieldPlus(QWidget* parent) : QLineEdit(parent) {}

QColor InputFieldPlus::PlaceholderColor() const { return palette().color(QPalette::PlaceholderText); }

void InputFieldPlus::SetPlaceholderColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::PlaceholderText, color);
    setPalette(p);
}

void InputFieldPlus::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (focused_)
        return;
    focused_ = true;
    // Hidden by alpha alone: the field needs no stand-in blank, which would end up in front of
    // whatever the user types.
    restingPlaceholder_ = PlaceholderColor();
    QColor hidden = restingPlaceholder_;
    hidden.setAlpha(0);
    SetPlaceholderColor(hidden);
}

void InputFieldPlus::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!focused_)
        return;
    focused_ = false;
    // Back to the colour it had, faded as the style made it, not to an opaque one.
    SetPlaceholderColor(restingPlaceholder_);
    if (text() == QStringLiteral(" "))
        setText(QString());
}

} // namespace VEXO::UI
