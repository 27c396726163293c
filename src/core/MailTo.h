#pragma once

#include <QString>
#include <QUrl>

namespace VEXO::Utilities {

// Opens a mail to `mail` with the system's mail handler. The address is the preference
// "Contact_Mail" unless the screen sets another one.
class MailTo {
public:
    MailTo();

    QString mail;

    // "mailto:" + the address, or an empty link when the address is not a plain address.
    QUrl Link() const;
    bool OnClick() const;

    static constexpr const char* MailSetting = "Contact_Mail";
};

} // namespace VEXO::Utilities
