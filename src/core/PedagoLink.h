#pragma once

#include "core/GameManager.h"

#include <QString>
#include <QUrl>

namespace VEXO {

// Opens the educational-resources page of the product's web site in the system browser, in
// the current language. The site's address is the preference "Pedago_Site" (no built-in
// host); the page paths are the site's own.
class PedagoLink {
public:
    PedagoLink();

    QString linkFR;
    QString linkEN;

    // English gives `linkEN`, French `linkFR`. Only http and https links are opened.
    QUrl Link(GameManager::Language language) const;
    // Opens the page of the current language.
    bool CallLink() const;

    static constexpr const char* SiteSetting = "Pedago_Site";
    static constexpr const char* FrenchPage = "bibliotheque-pedagogique.html";
    static constexpr const char* EnglishPage = "EN/educational_resources.html";
};

} // namespace VEXO
