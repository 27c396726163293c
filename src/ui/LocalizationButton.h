#pragma once

#include "core/Event.h"
#include "core/GameManager.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace VEXO::Utilities {

// A language button: clicking it switches the application to `language`; it shows at full
// opacity while that language is in force and at 0.25 otherwise, updated when a table load
// ends. Lives as a child of its button.
class LocalizationButton : public QObject {
    Q_OBJECT
public:
    LocalizationButton(QAbstractButton* button, GameManager::Language language);

    void OnClick() const;
    void Refresh();
    // The opacity the button shows at.
    double Alpha() const;

    GameManager::Language language;

private:
    QPointer<QAbstractButton> c;
    Subscription languageChanged_;
};

} // namespace VEXO::Utilities
