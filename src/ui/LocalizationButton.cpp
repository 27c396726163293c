/*
 * Ties a button to one language and restyles it to show whether that language is current. A click
 * only asks the game manager for the language; the new look arrives later, when the language event
 * calls Refresh. The constructor refreshes once itself, so the button is styled before any event.
 */
#include "ui/LocalizationButton.h"

#include "core/LocalizationManager.h"
#include "ui/ColorManager.h"
#include "ui/CurrentLanguage.h"

#include <QAbstractButton>

namespace VEXO::Utilities {

LocalizationButton::LocalizationButton(QAbstractButton* button, GameManager::Language buttonLanguage)
    : QObject(button), language(buttonLanguage), c(button)
{
    languageChanged_ = LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    if (button) {
        connect(button, &QAbstractButton::clicked, this, [this] { OnClick(); });
    }
    Refresh();
}

void LocalizationButton::OnClick() const
{
    if (auto* game = GameManager::Instance())
        game->SetLanguage(language);
}

void LocalizationButton::Refresh()
{
    // The language event can still arrive after the button has gone.
    if (!c)
        return;
    alpha_ = CurrentLanguage() == language ? 1.0 : 0.25;
    const QColor ink = UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE);
    const auto faded = [](const QColor& colour, double alpha) {
        // The style sheet takes alpha as 0 to 255 here, so 0.25 becomes 63.
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(int(255 * alpha));
    };
    // The exact comparison works because Refresh assigns only the literals 1.0 and 0.25.
    if (alpha_ == 1.0)
        c->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: white; border: 2px solid %1; border-radius: 8px;"
                                        " padding: 4px 12px; }")
                             .arg(ink.name()));
    else
        c->setStyleSheet(QStringLiteral("QAbstractButton { background: transparent; color: %1; border: 2px solid %1;"
                                        " border-radius: 8px; padding: 4px 12px; }"
                                        "QAbstractButton:hover { color: %2; border-color: %2; }")
                             .arg(faded(ink, alpha_), faded(ink, 0.6)));
}

double LocalizationButton::Alpha() const { return alpha_; }

} // namespace VEXO::Utilities
