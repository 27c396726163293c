#pragma once

#include "core/Result.h"

#include <QObject>
#include <QUrl>

#include <functional>

class QAbstractButton;

namespace VEXO::Navigation {

// Opens the analytics data-privacy page in the system browser. The address is the setting
// "PrivacyPageUrl"; without one (or with one that is not an http or https link) the button is
// hidden. Lives as a child of its button.
class OptionButton : public QObject {
    Q_OBJECT
public:
    static inline const QString PreferenceKey = QStringLiteral("PrivacyPageUrl");

    explicit OptionButton(QAbstractButton* button);

    void OnClick();
    // The page's address, or a failure saying why there is none.
    static Result PrivacyPageUrl(QUrl& url);

    // Opens a link in the system browser; tests replace it.
    static inline std::function<bool(const QUrl&)> OpenUrl;
};

} // namespace VEXO::Navigation
