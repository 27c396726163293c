/*
 * Looks up the text of a key and puts it on a widget, at construction, on a key change and on a
 * language change. If the localization is not ready at construction, a task waits for it and then
 * refreshes. If a text is missing, a timed task calls Refresh again, and so on until a text is
 * found or the widget is gone.
 */
#include "ui/LocalizedText.h"

#include "core/LocalizationManager.h"
#include "ui/UiText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVariant>

namespace VEXO::Utilities {

namespace {
QString TextForKey(const QString& key)
{
    // Without a manager the result is empty, which Refresh treats like a missing text.
    auto* manager = LocalizationManager::Instance();
    return manager ? manager->GetLocalizedValue(key) : QString();
}
} // namespace

LocalizedText::LocalizedText(QWidget* label, QString textKey, bool caps)
    : QObject(label), isCaps(caps), key(std::move(textKey)), label_(label),
      advanced_(qobject_cast<QLabel*>(label) != nullptr)
{
    languageChanged_ = LocalizationManager::OnLanguageChanged.Subscribe([this] {
        // The first table has arrived: waiting for readiness is over.
        ready_.CancelAll();
        Refresh();
    });
    // Clears whatever text the widget came with, so it does not show before the first lookup.
    Show(QString());
    initialKey = key;
    if (LocalizationManager::GetIsReady())
        Refresh();
    else
        ready_.Start(WaitUntilReady());
}

Task LocalizedText::WaitUntilReady()
{
    co_await WaitUntil([] { return LocalizationManager::GetIsReady(); });
    Refresh();
}

void LocalizedText::SetKey(const QString& newKey)
{
    key = newKey;
    Refresh();
}

void LocalizedText::ResetKey()
{
    key = initialKey;
    Refresh();
}

void LocalizedText::Refresh()
{
    if (!label_)
        return;
    const QString text = TextForKey(key);
    if (!text.isEmpty()) {
        Show(isCaps ? text.toUpper() : text);
        return;
    }
    if (!advanced_)
        Show(key);
    if (!retryPending_) {
        retryPending_ = true;
        retries_.Start(RetryLater());
    }
}

Task LocalizedText::RetryLater()
{
    co_await WaitSeconds(0.5);
    // Cleared before Refresh: otherwise a text that is still missing would find a retry pending
    // and start no further one.
    retryPending_ = false;
    Refresh();
}

void LocalizedText::Show(const QString& text)
{
    if (!label_)
        return;
    // Language texts are shown as written: never read as markup or mnemonics.
    if (auto* label = qobject_cast<QLabel*>(label_.data())) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(label_.data())) {
        button->setText(UI::UiText::ButtonLabel(text));
    } else
        label_->setProperty("text", text);
}

} // namespace VEXO::Utilities
