/*
 * The constructor builds both page addresses from the site preference, and CallLink opens the one
 * for the game's current language. A later change of the preference does not reach an existing
 * object.
 */
#include "core/PedagoLink.h"

#include "core/Log.h"
#include "platform/Preferences.h"

#include <QDesktopServices>

namespace VEXO {

namespace {
QString PageOf(const QString& site, const char* page)
{
    // An empty site gives an empty address, which Link later turns into an empty link.
    if (site.isEmpty())
        return {};
    return site.endsWith(QLatin1Char('/')) ? site + QLatin1String(page) : site + QLatin1Char('/') + QLatin1String(page);
}
} // namespace

PedagoLink::PedagoLink()
{
    const QString site = Platform::Preferences::GetString(QLatin1String(SiteSetting));
    linkFR = PageOf(site, FrenchPage);
    linkEN = PageOf(site, EnglishPage);
}

QUrl PedagoLink::Link(GameManager::Language language) const
{
    // Any language other than English gets the French page. Only http and https pass, so a
    // preference holding another scheme never reaches the desktop's handlers.
    const QUrl url(language == GameManager::Language::ENGLISH ? linkEN : linkFR, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url;
}

bool PedagoLink::CallLink() const
{
    const GameManager* game = GameManager::Instance();
    const QUrl url = Link(game ? game->currentLanguage : GameManager::Language::ENGLISH);
    if (url.isEmpty()) {
        Log::Warning(QStringLiteral("Educational resources link is not set or not a web address"));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace VEXO
