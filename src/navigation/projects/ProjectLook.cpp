/*
 * Gives the project pages their common look by turning theme colours into stylesheet text and
 * setting theme fonts. Colours are read at the moment of the call and written into the stylesheet
 * as numbers, so a styled widget keeps them until it is styled again.
 */
#include "navigation/projects/ProjectLook.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QLabel>
#include <QPushButton>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

QString ProjectLook::Rgba(const QColor& c)
{
    // Qt stylesheets accept alpha as 0 to 255, so it goes in unscaled; opaque red becomes
    // rgba(255,0,0,255).
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

namespace {
void Style(QPushButton* button, const QString& css)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(ProjectLook::ButtonHeight);
    button->setFont(FontManager::Themed(FontManager::BOLD, 20));
    button->setStyleSheet(css);
}
} // namespace

void ProjectLook::Primary(QPushButton* button)
{
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    // The 26 pixel radius gives half-round ends at a height of 52, so check it when ButtonHeight
    // changes. darker(115) divides the colour's value by 1.15, for example 230 to 200.
    Style(button, QStringLiteral(
        "QPushButton { background: %1; color: white; border: none; border-radius: 26px; padding: 0 32px; }"
        "QPushButton:hover { background: %2; }"
        "QPushButton:disabled { background: %3; color: rgba(255,255,255,220); }")
        .arg(Rgba(main), Rgba(main.darker(115)), Rgba(ColorManager::Themed(ColorManager::GREY).lighter(130))));
}

void ProjectLook::Secondary(QPushButton* button)
{
    const QColor ink = ColorManager::Themed(ColorManager::ALTERNATIVE);
    // lighter(330) multiplies the value by 3.3, and QColor takes any overflow off the saturation,
    // so a dark ink turns into a pale hover tint.
    Style(button, QStringLiteral(
        "QPushButton { background: white; color: %1; border: 2px solid %1; border-radius: 26px; padding: 0 28px; }"
        "QPushButton:hover { background: %2; }")
        .arg(Rgba(ink), Rgba(ink.lighter(330))));
}

void ProjectLook::Title(QLabel* label)
{
    label->setFont(FontManager::Themed(FontManager::BOLD, 38));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE))));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

void ProjectLook::Body(QLabel* label)
{
    label->setFont(FontManager::Themed(FontManager::REGULAR, 20));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE))));
    // Unlike Title, no alignment is set, so the label keeps its own.
    label->setWordWrap(true);
}

QString ProjectLook::FieldStyle()
{
    // The font-size here wins over the size of a font set on the field with setFont.
    return QStringLiteral("QLineEdit { background: white; color: %1; border: 2px solid %2; border-radius: 12px;"
                          " padding: 0 16px; font-size: 22px; }"
                          "QLineEdit:focus { border-color: %1; }")
        .arg(Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE)), Rgba(ColorManager::Themed(ColorManager::GREY).lighter(140)));
}

QColor ProjectLook::Background() { return QColor(0xf7, 0xf3, 0xee); }

} // namespace VEXO::Navigation
