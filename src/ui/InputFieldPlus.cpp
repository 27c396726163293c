#include "ui/InputFieldPlus.h"

#include <QPalette>

namespace VEXO::UI {

InputFieldPlus::InputFieldPlus(QWidget* parent) : QLineEdit(parent) {}

QColor InputFieldPlus::PlaceholderColor() const { return palette().color(QPalette::PlaceholderText); }

void InputFieldPlus::SetPlaceholderAlpha(int alpha)
{
    QPalette p = palette();
    QColor c = p.color(QPalette::PlaceholderText);
    c.setAlpha(alpha);
    p.setColor(QPalette::PlaceholderText, c);
    setPalette(p);
}

void InputFieldPlus::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (focused_)
        return;
    focused_ = true;
    SetPlaceholderAlpha(0);
    // The blank keeps the placeholder away only in an empty field; what the field holds stays.
    if (text().isEmpty())
        setText(QStringLiteral(" "));
}

void InputFieldPlus::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!focused_)
        return;
    focused_ = false;
    SetPlaceholderAlpha(255);
    if (text() == QStringLiteral(" "))
        setText(QString());
}

} // namespace VEXO::UI
