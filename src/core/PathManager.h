#pragma once

#include <QString>

namespace VEXO::Utilities {

// Where the data root lives: the platform's persistent data folder, holding the workspace
// folder "VEXOProjects".
class PathManager {
public:
    QString root; // empty until chosen

    const QString& Root() const { return root; }
    QString WorkspacePath() const;
    QString VersionPath() const; // root/"VEXOProjects"/"Version.xml"

    // Takes the persistent data folder as root and makes sure "VEXOProjects" and
    // "VEXOProjects"/"Users" exist. Returns false (and logs) when a folder cannot be made;
    // start-up goes on regardless.
    bool SelectDefaultProjectRoot();
};

} // namespace VEXO::Utilities
