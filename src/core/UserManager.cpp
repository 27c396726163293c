/*
 * Keeps user profiles as folders on disk, mirrors them in a list and tracks which one is active.
 * Names pass through NameValidator before they become folders. NewUser and ModifyUser change the
 * disk first and touch the list only on success, while DeleteUser drops the list entry before
 * removing the folder. SelectUser and CloseActiveUser drive ProjectManager and raise the static
 * events around a change of `activeUser`. On the phone layout nothing is listed or selected until
 * Start runs.
 */
#include "core/UserManager.h"

#include "core/GameManager.h"
#include "core/Log.h"
#include "core/NameValidator.h"
#include "core/ProjectManager.h"
#include "core/serialization/SerialisationManager.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VEXO::Navigation {

using Serialization::SerialisationManager;

namespace {
const QString DefaultUserName = QStringLiteral("Default");
// The profile's record and icon are its name with these endings.
const QString RecordSuffix = QStringLiteral(".xml");
}

UserManager::UserManager() : UserManager(GameManager::IsMobileVersion()) {}

UserManager::UserManager(bool phone) : phoneLayout(phone)
{
    // The first manager constructed takes the shared slot; a later one works on its own but
    // Instance() does not return it.
    if (!instance)
        instance = this;
    // Worked out once per manager, so a root chosen after construction does not move the users
    // folder.
    usersPath = Root() + QStringLiteral("/VEXOProjects/Users");
    // The phone layout leaves the listing to Start, which may first have to create the profile.
    if (!phoneLayout)
        UpdateAvailableUsers();
}

UserManager::~UserManager()
{
    // Destroying a manager that never held the slot must leave the registered one reachable.
    if (instance == this)
        instance = nullptr;
}

UserManager* UserManager::Instance() { return instance; }

QString UserManager::Root()
{
    // Before start-up has chosen the root (tests, tools) it is the same platform data folder.
    const QString root = GameManager::RootPath();
    return root.isEmpty() ? Platform::DataFolder::Path() : root;
}

void UserManager::Start()
{
    if (!phoneLayout)
        return;
    // CreateUserFiles refuses to work without the users folder, so it has to exist before that
    // call.
    QDir().mkpath(usersPath);
    UserData user;
    const QString folder = UserFolder(DefaultUserName);
    const QString record = folder + QLatin1Char('/') + DefaultUserName + QStringLiteral(".xml");
    if (!QFileInfo::exists(folder) || !QFileInfo::exists(record)
        || !SerialisationManager::Load(record, user)) {
        // Starts from a fresh record so that nothing a failed Load put into `user` is carried
        // over.
        user = UserData{};
        user.name = DefaultUserName;
        if (Result r = CreateUserFiles(user); !r)
            Log::Error(QStringLiteral("User creation failed: %1").arg(r.detail));
    }
    user.name = DefaultUserName; // the folder names the profile
    UpdateAvailableUsers();
    // SelectUser checks the disk again, so if creation left no folder or no record, no profile
    // becomes active.
    SelectUser(user);
}

QString UserManager::UserFolder(const QString& name) const
{
    // A refused name gives an empty text instead of an error; callers test for that before
    // building paths from it.
    QString path;
    if (!NameValidator::ChildPath(usersPath, name, path))
        return {};
    return path;
}

void UserManager::SetActiveUser(const std::optional<UserData>& user)
{
    // The profile and its folder path change together here. No event is raised and ProjectManager
    // is not told, so a full switch goes through SelectUser.
    activeUser = user;
    activeUserPath = user ? UserFolder(user->name) : QString();
}

int UserManager::IndexOf(const QString& name) const
{
    // Both sides are normalized, so spellings that normalize to the same text count as one
    // profile. The first match wins, and -1 means not listed.
    const QString wanted = NameValidator::Normalized(name);
    for (std::size_t i = 0; i < availableUsers.size(); ++i)
        if (NameValidator::Normalized(availableUsers[i].name) == wanted)
            return int(i);
    return -1;
}

bool UserManager::VerifyUser(const UserData& user) const
{
    const QString folder = UserFolder(user.name);
    // Without this return, a refused name would give a record path starting at the file system
    // root, such as "/name.xml".
    if (folder.isEmpty())
        return false;
    // Tests presence only: a record that exists but cannot be parsed still passes.
    return QFileInfo(folder).isDir()
           && QFileInfo::exists(folder + QLatin1Char('/') + user.name + QStringLiteral(".xml"));
}

void UserManager::SelectUser(const UserData& user)
{
    // Checked before anything changes, so a profile missing from disk leaves the current selection
    // as it was.
    if (!VerifyUser(user))
        return;
    const bool hadUser = activeUser.has_value();
    if (hadUser) {
        // Handlers get a copy, because one that changes the active user would otherwise alter the
        // object it was handed.
        const UserData previous = *activeUser;
        OnUserClosed.Raise(previous);
    }
    // The new profile and its path are in place before ProjectManager switches, so code reached
    // from ChangeUser already reads the new folder.
    SetActiveUser(user);
    if (ProjectManager* projects = ProjectManager::Instance())
        projects->ChangeUser(user);
    // `user` may refer to an element of `availableUsers`, as it does from SwitchUserByName; the
    // copy stays valid if a handler rebuilds that list.
    const UserData selected = user;
    // Selecting A with no active profile raises OnUserChanged(A). Selecting B next raises
    // OnUserClosed(A), then OnFirstUserChosen(B).
    if (!hadUser)
        OnUserChanged.Raise(selected);
    else
        OnFirstUserChosen.Raise(selected);
}

void UserManager::CloseActiveUser()
{
    if (!activeUser)
        return;
    // The project is closed while the profile is still active, so closing it can still use the
    // profile's path.
    if (ProjectManager* projects = ProjectManager::Instance(); projects && projects->IsProjectSelected())
        projects->CloseActiveProject();
    const UserData closed = *activeUser;
    OnUserClosed.Raise(closed);
    SetActiveUser(std::nullopt);
}

Result UserManager::NewUser(const UserData& requested)
{
    UserData newUser = requested;
    // The normalized name is what gets checked, saved and listed, which keeps folder, record and
    // list entry in step.
    newUser.name = NameValidator::Normalized(requested.name);
    if (Result r = NameValidator::Check(newUser.name, RecordSuffix); !r)
        return r;
    // A folder without its record does not count as existing, so CreateUserFiles may complete it.
    if (VerifyUser(newUser))
        return Result::Fail(QStringLiteral("TO_name_exists"), QStringLiteral("profile %1 exists").arg(newUser.name));
    // Listed only once its files exist, so a failed creation leaves no phantom profile.
    if (Result r = CreateUserFiles(newUser); !r) {
        Log::Error(QStringLiteral("User creation failed"));
        return r;
    }
    // A listed profile whose files had vanished is created again on disk without getting a second
    // entry.
    if (IndexOf(newUser.name) < 0)
        availableUsers.push_back(newUser);
    OnAvailableUsersUpdated.Raise();
    return Result::Ok();
}

Result UserManager::CreateUserFiles(const UserData& user)
{
    // mkpath below would create missing parents too; this test keeps a lost users folder from
    // being silently replaced.
    if (!QFileInfo(usersPath).isDir())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("missing %1").arg(usersPath));
    QString folder;
    if (Result r = NameValidator::ChildPath(usersPath, user.name, folder); !r)
        return r;
    // Remembered for the rollback, so that a folder which was there before this call is not
    // removed.
    const bool madeFolder = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("cannot create %1").arg(folder));
    const QString record = folder + QLatin1Char('/') + NameValidator::Normalized(user.name) + RecordSuffix;
    // An existing record is kept as it is; the call fills in what is missing and can be repeated.
    if (!QFileInfo::exists(record))
        if (Result r = SerialisationManager::Save(record, user); !r) {
            if (madeFolder)
                QDir().rmdir(folder); // a folder without its record would be a profile half made
            return r;
        }
    if (!QDir().mkpath(folder + QStringLiteral("/Projects")))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("cannot create %1/Projects").arg(folder));
    return Result::Ok();
}

void UserManager::UpdateAvailableUsers()
{
    availableUsers.clear();
    QDir().mkpath(usersPath);
    const QDir users(usersPath);
    // Links are left out and the rest comes sorted by name. NewUser appends instead, so its entry
    // moves to its sorted place at the next rebuild.
    const QStringList folders = users.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& folderName : folders) {
        if (!NameValidator::Check(folderName)) {
            Log::Warning(QStringLiteral("Profile folder %1 has a name that is not allowed, skipping...").arg(folderName));
            continue;
        }
        const QString record = usersPath + QLatin1Char('/') + folderName + QLatin1Char('/') + folderName + QStringLiteral(".xml");
        if (!QFileInfo::exists(record)) {
            Log::Info(QStringLiteral("Missing user's %1 file in this folder, skipping...").arg(folderName));
            continue;
        }
        // Declared inside the loop so that no field of one profile leaks into the next.
        UserData user;
        if (Result r = SerialisationManager::Load(record, user); !r) {
            Log::Error(QStringLiteral("Profile %1 could not be read: %2").arg(folderName, r.detail));
            continue;
        }
        // The folder names the profile: a record naming another folder must not steer paths.
        if (user.name != folderName) {
            Log::Warning(QStringLiteral("Profile record in %1 names \"%2\"; using the folder name").arg(folderName, user.name));
            user.name = folderName;
        }
        availableUsers.push_back(user);
    }
    OnAvailableUsersUpdated.Raise();
}

Result UserManager::ModifyUser(const UserData& oldValue, const UserData& requested)
{
    UserData newValue = requested;
    newValue.name = NameValidator::Normalized(requested.name);
    const int index = IndexOf(oldValue.name);
    // An unlisted profile is refused before the disk is touched.
    if (index < 0)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("profile %1 is not listed").arg(oldValue.name));
    QString oldFolder;
    if (Result r = NameValidator::ChildPath(usersPath, oldValue.name, oldFolder); !r)
        return r;
    const QString oldRecord = oldFolder + QLatin1Char('/') + oldValue.name + QStringLiteral(".xml");
    const QString oldIcon = oldFolder + QLatin1Char('/') + oldValue.name + QStringLiteral(".png");

    if (newValue.name == oldValue.name) {
        if (Result r = SerialisationManager::Save(oldRecord, newValue); !r)
            return r;
        QFile::remove(oldIcon); // the profile editor writes the icon again right after
    } else {
        QString newFolder;
        if (Result r = NameValidator::Check(newValue.name, RecordSuffix); !r)
            return r;
        if (Result r = NameValidator::ChildPath(usersPath, newValue.name, newFolder); !r)
            return r;
        // exists() follows links and is false for a broken one, so the link test catches a name
        // taken by a dangling link.
        if (QFileInfo::exists(newFolder) || QFileInfo(newFolder).isSymLink()) {
            Log::Info(QStringLiteral("New value file exist"));
            return Result::Fail(QStringLiteral("TO_name_exists"), QStringLiteral("%1 exists").arg(newFolder));
        }
        if (!QFileInfo(oldFolder).isDir() || QFileInfo(oldFolder).isSymLink())
            return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("missing %1").arg(oldFolder));
        // Move first, write after: a failure at any point leaves one complete profile.
        if (!QDir().rename(oldFolder, newFolder))
            return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("cannot move %1 to %2").arg(oldFolder, newFolder));
        const QString newRecord = newFolder + QLatin1Char('/') + newValue.name + QStringLiteral(".xml");
        if (Result r = SerialisationManager::Save(newRecord, newValue); !r) {
            if (!QDir().rename(newFolder, oldFolder))
                Log::Error(QStringLiteral("Profile %1 could not be moved back from %2").arg(oldFolder, newFolder));
            return r;
        }
        // The files under the old name go only after the new record is saved; until then, moving
        // the folder back restores the old profile.
        QFile::remove(newFolder + QLatin1Char('/') + oldValue.name + QStringLiteral(".xml"));
        QFile::remove(newFolder + QLatin1Char('/') + oldValue.name + QStringLiteral(".png"));
        // The folder has moved, so SetActiveUser is needed to recompute the active path as well.
        if (activeUser && activeUser->name == oldValue.name)
            SetActiveUser(newValue);
    }
    // With an unchanged name the active path is still right, and replacing the data is enough.
    if (newValue.name == oldValue.name && activeUser && activeUser->name == oldValue.name)
        activeUser = newValue;
    // Replaced in place, so a renamed profile keeps its position until the list is rebuilt.
    availableUsers[std::size_t(index)] = newValue;
    OnAvailableUsersUpdated.Raise();
    return Result::Ok();
}

Result UserManager::DeleteUser(const UserData& user)
{
    const QString folder = UserFolder(user.name);
    const int index = IndexOf(user.name);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink() || index < 0)
        return Result::Fail(QStringLiteral("TO_deletion_failed"), QStringLiteral("no profile %1").arg(user.name));
    // The active profile is closed first, so nothing keeps writing into a folder being removed.
    if (activeUser && activeUser->name == user.name)
        CloseActiveUser();
    // `folder` was worked out at the top because `user` may refer to the very entry erased here.
    availableUsers.erase(availableUsers.begin() + index);
    OnAvailableUsersUpdated.Raise();
    // removeRecursively deletes links themselves and never what they point to.
    if (!QDir(folder).removeRecursively())
        return Result::Fail(QStringLiteral("TO_deletion_failed"), QStringLiteral("cannot delete all of %1").arg(folder));
    return Result::Ok();
}

void UserManager::SwitchUserByName(const QString& name)
{
    const int index = IndexOf(name);
    if (index >= 0)
        SelectUser(availableUsers[std::size_t(index)]);
}

} // namespace VEXO::Navigation
