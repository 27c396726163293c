#pragma once

#include "core/Event.h"
#include "core/GameManager.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace VEXO::Utilities {

// A language button: clicking it switches the application to `language`; it is drawn filled
// while that language is in force and faded to a quarter otherwise, updated when a table load
// ends. The states are colours of its style sheet, since an opacity effect is not drawn
// through the scaled canvas. Lives as a child of its button.
class LocalizationButton : public QObject {
    Q_OBJECT
public:
    LocalizationButton(QAbstractButton* button, GameManager::Language language);

    void OnClick() const;
    void Refresh();
    // How strongly the button shows: 1 for the language in force, 0.25 otherwise.
    double Alpha() const;

    GameManager::Language language;

private:
    QPointer<QAbstractButton> c;
    double alpha_ = 1.0; // as of the last refresh: the buttons follow once the table has arrived
    Subscription languageChanged_;
};

} // namespace VEXO::Utilities
