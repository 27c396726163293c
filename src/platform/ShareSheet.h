#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace VEXO::Platform {

// The share sheet on a desktop: the file's folder is revealed in the file manager, and the
// caller tells the path in a toast. Opening goes through `opener`, which the program sets to
// the desktop's (QDesktopServices); it is empty in tests, which set their own to observe it, so
// a test never opens anything.
class ShareSheet {
public:
    // Opens a folder's address; answers whether the desktop took it.
    static inline std::function<bool(const QUrl& folder)> opener;

    // Reveals the folder of an existing regular file; false (nothing opened) for anything else.
    static bool Share(const QString& path);
};

} // namespace VEXO::Platform
