/*
 * Writes fonts and style sheets onto buttons and labels so that callers share one appearance. The
 * three button looks build their own sheet and pass it to Style, which adds the cursor, height and
 * font they have in common. Colours are read from ColorManager at the moment of the call, so a
 * widget keeps its colours until the look is applied again.
 */
#include "navigation/profiles/ProfileLook.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QLabel>
#include <QPushButton>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

namespace {
// Writes the alpha as well, on the 0 to 255 scale, whereas QColor::name() drops it by default.
// Opaque red gives rgba(255,0,0,255).
QString Rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

void Style(QPushButton* button, const QString& css)
{
    button->setCursor(Qt::PointingHandCursor);
    // The sheets' corner radius of 26 is half of this 52, which makes the ends fully round; a
    // change to ButtonHeight needs the radius changed in all three looks.
    button->setMinimumHeight(ProfileLook::ButtonHeight);
    button->setFont(FontManager::Themed(FontManager::BOLD, 20));
    // This replaces the button's previous sheet, so the last look applied wins.
    button->setStyleSheet(css);
}
} // namespace

void ProfileLook::Primary(QPushButton* button)
{
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    Style(button, QStringLiteral(
        "QPushButton { background: %1; color: white; border: none; border-radius: 26px; padding: 0 32px; }"
        "QPushButton:hover { background: %2; }"
        "QPushButton:disabled { background: %3; color: rgba(255,255,255,200); }")
        .arg(Rgba(main), Rgba(main.darker(115)), Rgba(ColorManager::Themed(ColorManager::GREY).lighter(130))));
}

void ProfileLook::Secondary(QPushButton* button)
{
    const QColor ink = ColorManager::Themed(ColorManager::ALTERNATIVE);
    // lighter(330) multiplies the brightness by 3.3; what exceeds the maximum is taken off the
    // saturation, which turns a strong colour into a pale tint.
    Style(button, QStringLiteral(
        "QPushButton { background: white; color: %1; border: 2px solid %1; border-radius: 26px; padding: 0 28px; }"
        "QPushButton:hover { background: %2; }")
        .arg(Rgba(ink), Rgba(ink.lighter(330))));
}

void ProfileLook::Danger(QPushButton* button)
{
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    Style(button, QStringLiteral(
        "QPushButton { background: white; color: %1; border: 2px solid %1; border-radius: 26px; padding: 0 28px; }"
        "QPushButton:hover { background: %2; }")
        .arg(Rgba(main), Rgba(main.lighter(175))));
}

void ProfileLook::Title(QLabel* label)
{
    label->setFont(FontManager::Themed(FontManager::BOLD, 40));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE))));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

void ProfileLook::Body(QLabel* label)
{
    label->setFont(FontManager::Themed(FontManager::REGULAR, 20));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE))));
    label->setWordWrap(true);
}

// Returns the sheet instead of applying it. The text colour doubles as the border colour of the
// focused field.
QString ProfileLook::FieldStyle()
{
    return QStringLiteral("QLineEdit { background: white; color: %1; border: 2px solid %2; border-radius: 12px;"
                          " padding: 0 16px; font-size: 22px; }"
                          "QLineEdit:focus { border-color: %1; }")
        .arg(Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE)), Rgba(ColorManager::Themed(ColorManager::GREY).lighter(140)));
}

// A bare colour, not a rule: the caller places it in its own sheet, as ProfileScreen does.
QString ProfileLook::Background() { return QStringLiteral("#f7f3ee"); }

} // namespace VEXO::Navigation
