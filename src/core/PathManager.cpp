/*
 * The paths derive from root on each call, so SelectDefaultProjectRoot sets root before it asks
 * for the workspace folder.
 */
#include "core/PathManager.h"

#include "core/Log.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace VEXO::Utilities {

namespace {
bool MakeFolder(const QString& path)
{
    // mkdir fails on a folder that already exists, hence the isDir test first.
    if (QFileInfo(path).isDir() || QDir().mkdir(path))
        return true;
    Log::Error(QStringLiteral("Cannot create the folder %1").arg(path));
    return false;
}
} // namespace

QString PathManager::WorkspacePath() const
{
    return root + QStringLiteral("/VEXOProjects");
}

QString PathManager::VersionPath() const
{
    return WorkspacePath() + QStringLiteral("/Version.xml");
}

bool PathManager::SelectDefaultProjectRoot()
{
    root = Platform::DataFolder::Path();
    const QString workspace = WorkspacePath();
    // Kept rather than returned at once, so "Users" is still tried after a failure.
    const bool made = MakeFolder(workspace);
    return MakeFolder(workspace + QStringLiteral("/Users")) && made;
}

} // namespace VEXO::Utilities
