#pragma once

#include "core/Result.h"

#include <functional>

namespace VEXO::Navigation {

// Every way out of an open project (home, quit, window close, profile switch or edit, opening
// another project) asks this first. The scene installs the saver, which writes the open page and
// the script; the screens never reach the page editor themselves.
class LeaveProject {
public:
    using Saver = std::function<Result()>;

    static void SetSaver(Saver saver);

    // Saves the open work. Ok when nothing is open or the save went through; on failure the user
    // has been told with a toast ("TO_save_failed" or the saver's key) and the caller must stay.
    static Result SaveOpenWork();

private:
    static inline Saver saver_;
};

} // namespace VEXO::Navigation
