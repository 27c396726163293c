#pragma once

#include "core/Event.h"
#include "core/Result.h"
#include "core/records/UserData.h"

#include <QString>

#include <optional>
#include <vector>

namespace VEXO::Navigation {

// The profiles: the list found under "VEXOProjects"/"Users", the active profile, and each
// profile's folder (name/name".xml", name/name".png", name/"Projects", name/"Characters").
// Every name that becomes a folder passes the NameValidator, and no operation creates,
// renames or deletes anything outside the users folder.
class UserManager {
public:
    using UserData = Serialization::UserData;

    // `phoneLayout`: the automatic "Default" profile is used (selected by Start()).
    explicit UserManager(bool phoneLayout);
    UserManager();
    ~UserManager();
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    static UserManager* Instance();

    // Runs once every manager of the scene is connected, so the first selection of the phone
    // layout's "Default" profile reaches the project and character stores.
    void Start();

    const std::optional<UserData>& ActiveUser() const { return activeUser; }
    void SetActiveUser(const std::optional<UserData>& user);
    bool IsUserSelected() const { return activeUser.has_value(); }
    const std::vector<UserData>& AvailableUsers() const { return availableUsers; }
    QString UsersPath() const { return usersPath; }
    // The active profile's folder, or the empty text without one.
    QString ActiveUserPath() const { return activeUserPath; }
    // The data root of the start-up manager.
    static QString Root();

    void SelectUser(const UserData& user);
    void CloseActiveUser();
    Result NewUser(const UserData& newUser);
    Result CreateUserFiles(const UserData& user);
    bool VerifyUser(const UserData& user) const;
    void UpdateAvailableUsers();
    Result ModifyUser(const UserData& oldValue, const UserData& newValue);
    Result DeleteUser(const UserData& user);
    void SwitchUserByName(const QString& name);

    // The profile's folder under the users folder, or the empty text when its name is refused.
    QString UserFolder(const QString& name) const;

    // Raised with the profile when one becomes active while none was.
    static inline Event<const UserData&> OnUserChanged;
    // Raised with the new profile when it replaces another.
    static inline Event<const UserData&> OnFirstUserChosen;
    // Raised with the profile that stops being active.
    static inline Event<const UserData&> OnUserClosed;
    static inline Event<> OnAvailableUsersUpdated;

private:
    int IndexOf(const QString& name) const;

    static inline UserManager* instance = nullptr;
    std::optional<UserData> activeUser;
    std::vector<UserData> availableUsers;
    QString usersPath;
    QString activeUserPath;
    bool phoneLayout = false;
};

} // namespace VEXO::Navigation
