#include "ui/LocalizationButton.h"

#include "core/LocalizationManager.h"
#include "ui/CurrentLanguage.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>

namespace VEXO::Utilities {

LocalizationButton::LocalizationButton(QAbstractButton* button, GameManager::Language buttonLanguage)
    : QObject(button), language(buttonLanguage), c(button)
{
    languageChanged_ = LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    if (button) {
        button->setGraphicsEffect(new QGraphicsOpacityEffect(button));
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
    if (!c)
        return;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(c->graphicsEffect()))
        effect->setOpacity(CurrentLanguage() == language ? 1.0 : 0.25);
}

double LocalizationButton::Alpha() const
{
    const auto* effect = c ? qobject_cast<QGraphicsOpacityEffect*>(c->graphicsEffect()) : nullptr;
    return effect ? effect->opacity() : 1.0;
}

} // namespace VEXO::Utilities
