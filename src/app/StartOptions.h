#pragma once

#include <QStringList>

namespace VEXO::App {

// What the command line and the preferences choose for one run.
struct StartOptions {
    bool phoneLayout = false;    // "--phone", or the preference "PhoneLayout" set to 1/true
    bool quitAfterStart = false; // "--quit-after-start": exit 0 once scene 1 is shown (smoke test)

    static StartOptions Parse(const QStringList& arguments);
};

} // namespace VEXO::App
