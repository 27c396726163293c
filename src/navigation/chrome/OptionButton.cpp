/*
 * Opens the web address held in the preferences when its button is clicked. PrivacyPageUrl reads
 * and checks the setting, both in the constructor, to decide whether the button shows, and again
 * at each click, so a click uses the setting as it is then. A failed check or a browser that does
 * not open ends in a logged warning.
 */
#include "navigation/chrome/OptionButton.h"

#include "core/Log.h"
#include "platform/Preferences.h"

#include <QAbstractButton>
#include <QDesktopServices>

namespace VEXO::Navigation {

OptionButton::OptionButton(QAbstractButton* button) : QObject(button)
{
    if (!button)
        return;
    connect(button, &QAbstractButton::clicked, this, [this] { OnClick(); });
    QUrl url;
    // Visibility is settled once, here; a later change of the setting does not show or hide the
    // button by itself.
    button->setVisible(bool(PrivacyPageUrl(url)));
}

Result OptionButton::PrivacyPageUrl(QUrl& url)
{
    const QString text = Platform::Preferences::GetString(PreferenceKey).trimmed();
    if (text.isEmpty())
        return Result::Fail({}, QStringLiteral("no address is set"));
    const QUrl read(text, QUrl::StrictMode);
    // Only web pages: a setting must not make the button start a program or open a local file.
    if (!read.isValid() || (read.scheme() != QLatin1String("https") && read.scheme() != QLatin1String("http"))
        || read.host().isEmpty())
        return Result::Fail({}, QStringLiteral("not a web address: %1").arg(text));
    // Written only on success, so a failure leaves the caller's url as it was.
    url = read;
    return Result::Ok();
}

void OptionButton::OnClick()
{
    QUrl url;
    Result found = PrivacyPageUrl(url);
    if (!found) {
        Log::Warning(QStringLiteral("Failed to get data privacy page URL: %1").arg(found.detail));
        return;
    }
    const bool opened = OpenUrl ? OpenUrl(url) : QDesktopServices::openUrl(url);
    if (!opened)
        Log::Warning(QStringLiteral("Failed to get data privacy page URL: %1").arg(QStringLiteral("the browser did not open")));
}

} // namespace VEXO::Navigation
