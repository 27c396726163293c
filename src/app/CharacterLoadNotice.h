#pragma once

#include "core/Event.h"

#include <QString>
#include <QStringList>

namespace VEXO::Navigation {
class CharacterManager;
}

namespace VEXO::App {

// Tells the user, with an alert toast, which character sheets the last load left out. The
// store raises its update on every reload (also after adding a sheet), so the same sheets of
// the same profile are reported once; a load of another profile reports afresh.
class CharacterLoadNotice {
public:
    explicit CharacterLoadNotice(Navigation::CharacterManager& characters);
    CharacterLoadNotice(const CharacterLoadNotice&) = delete;
    CharacterLoadNotice& operator=(const CharacterLoadNotice&) = delete;

private:
    void HandleLoaded();

    Navigation::CharacterManager& characters_;
    QString reportedFolder_;
    QStringList reportedUnreadable_;
    Subscription loaded_;
};

} // namespace VEXO::App
