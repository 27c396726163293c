#include "app/SceneZero.h"

#include <QLocale>

namespace VEXO::App {

SceneZero::SceneZero(const StartOptions& options)
{
    game.isMobileVersion = options.phoneLayout;
    // Until the user picks a language (the preference "Localization"), follow the system's.
    game.currentLanguage = QLocale::system().language() == QLocale::French ? GameManager::Language::FRENCH
                                                                           : GameManager::Language::ENGLISH;
    game.TargetVersion = SystemInfo(QString::fromLatin1(DataVersion));
}

} // namespace VEXO::App
