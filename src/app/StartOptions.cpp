/*
 * Reads one run's options from the command line and the preferences. Either source can turn the
 * phone layout on; the preference is trimmed and lower-cased first, so " True " counts.
 */
#include "app/StartOptions.h"

#include "platform/Preferences.h"

namespace VEXO::App {

StartOptions StartOptions::Parse(const QStringList& arguments)
{
    StartOptions options;
    const QString phone = Platform::Preferences::GetString(QStringLiteral("PhoneLayout")).trimmed().toLower();
    options.phoneLayout = arguments.contains(QStringLiteral("--phone")) || phone == QLatin1String("1") ||
                          phone == QLatin1String("true");
    options.quitAfterStart = arguments.contains(QStringLiteral("--quit-after-start"));
    return options;
}

} // namespace VEXO::App
