#include "core/MailTo.h"

#include "core/Log.h"
#include "platform/Preferences.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace VEXO::Utilities {

MailTo::MailTo() : mail(Platform::Preferences::GetString(QLatin1String(MailSetting))) {}

QUrl MailTo::Link() const
{
    // One address, nothing else: no extra recipients, headers or body slipped into the link.
    static const QRegularExpression plain(QStringLiteral("^[^\\s@?&,;:<>\"/]+@[^\\s@?&,;:<>\"/]+$"));
    if (!plain.match(mail).hasMatch())
        return {};
    return QUrl(QStringLiteral("mailto:") + mail);
}

bool MailTo::OnClick() const
{
    const QUrl url = Link();
    if (url.isEmpty()) {
        Log::Warning(QStringLiteral("Contact mail address is not set or not an address"));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace VEXO::Utilities
