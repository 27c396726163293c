/*
 * Sets the visibility of two widgets from the current language, at construction and on each
 * language-changed event.
 */
#include "ui/LocalizedItem.h"

#include "core/LocalizationManager.h"
#include "ui/CurrentLanguage.h"

namespace VEXO::Utilities {

LocalizedItem::LocalizedItem(QObject* parent, QWidget* french, QWidget* english)
    : QObject(parent), FR(french), EN(english)
{
    languageChanged_ = LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedItem::Refresh()
{
    const auto language = CurrentLanguage();
    // Either widget may be null or already destroyed; the other is still switched.
    if (FR)
        FR->setVisible(language == GameManager::Language::FRENCH);
    if (EN)
        EN->setVisible(language == GameManager::Language::ENGLISH);
}

} // namespace VEXO::Utilities
