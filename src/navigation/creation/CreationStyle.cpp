/*
 * Builds the styled buttons, labels and cards that the creation screens share. Each function
 * creates a widget under the given parent, writes its colours into a style sheet and returns it
 * for the caller to place. The theme is read at that moment, so existing widgets keep the colours
 * they were built with.
 */
#include "navigation/creation/CreationStyle.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QLabel>
#include <QPushButton>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

QPushButton* CreationStyle::Button(QWidget* parent, const QString& key, bool primary, const QString& objectName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFont(FontManager::Themed(FontManager::BOLD, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);
    const QColor background = primary ? main : QColor(Qt::white);
    const QColor text = primary ? QColor(Qt::white) : grey;
    // A primary button has a MAIN border that turns ALTERNATIVE on hover; a secondary one has a
    // grey border that turns MAIN. The disabled rule is the same for both.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %3; border-radius: 22px;"
                       " padding: 8px 26px; min-height: 26px; }"
                       "QPushButton:hover { border-color: %4; }"
                       "QPushButton:disabled { background: #d8d8dc; border-color: #d8d8dc; color: white; }")
            .arg(background.name(), text.name(), primary ? main.name() : grey.name(),
                 primary ? ColorManager::Themed(ColorManager::ALTERNATIVE).name() : main.name()));
    // An empty key leaves the button without text, for the caller to fill in.
    if (!key.isEmpty())
        new Utilities::LocalizedText(button, key, true);
    return button;
}

QLabel* CreationStyle::Label(QWidget* parent, const QString& key, int pixelSize, bool bold, bool main)
{
    auto* label = new QLabel(parent);
    label->setFont(FontManager::Themed(bold ? FontManager::BOLD : FontManager::REGULAR, pixelSize));
    const QColor colour = main ? ColorManager::Themed(ColorManager::MAIN) : QColor(0x33, 0x33, 0x40);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    if (!key.isEmpty())
        new Utilities::LocalizedText(label, key);
    return label;
}

QWidget* CreationStyle::Card(QWidget* parent, const QString& objectName)
{
    auto* card = new QWidget(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background off the widgets inside the card, so
    // objectName has to work as a style sheet id.
    card->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 18px; border: 1px solid #e2e2e8; }")
                            .arg(objectName));
    return card;
}

QString CreationStyle::PageSheet()
{
    // Only a bare declaration: the caller wraps it in its own selector, as CompositionSelector
    // does, or it would reach child widgets as well.
    return QStringLiteral("background: #f4f3f7;");
}

} // namespace VEXO::Navigation
