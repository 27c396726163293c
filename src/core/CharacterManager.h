#pragma once

#include "core/Event.h"
#include "core/Generation.h"
#include "core/Result.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "core/records/CharacterData.h"
#include "core/records/UserData.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <map>
#include <memory>

namespace VEXO::Navigation {

class UserManager;

// The character sheets of the active profile, keyed by id: one "<id>.xml" sheet and one
// "<id>.png" picture per character in the profile's "Characters" folder (id in the 32-digit
// form, so sheet files never take a user-chosen name).
class CharacterManager {
public:
    using CharacterData = Serialization::CharacterData;
    using CharacterMap = std::map<QUuid, std::shared_ptr<CharacterData>>;

    CharacterManager();
    ~CharacterManager();
    CharacterManager(const CharacterManager&) = delete;
    CharacterManager& operator=(const CharacterManager&) = delete;

    static CharacterManager* Instance();

    // Connects to the profile store: the sheets are reloaded whenever a profile becomes
    // active (first selection or switch) and dropped when it closes.
    void Start();

    // Shows (true) or hides (false) the loading overlay; a show runs `work` once the overlay
    // is up. Set by the screens; without it the work runs at once.
    using LoadingHook = std::function<void(bool shown, std::function<void()> work)>;
    static inline LoadingHook LoadingOverlay;

    const CharacterMap& GetAvailableCharacters() const { return availableCharacters; }
    // Sheet files that could not be read at the last load, by file name.
    const QStringList& UnreadableCharacters() const { return unreadableCharacters; }
    // The outcome of the last load: "ER_character_unreadable" naming the sheets left out.
    Result LoadResult() const;
    QStringList DebugCharactersIds() const;
    bool IsInitialised() const { return isInitialised; }
    // The active profile's "Characters" folder, or the empty text without a profile.
    QString CharacterPath() const;
    // The picture file of a character, in that folder.
    QString PicturePath(const QUuid& id) const;

    std::shared_ptr<CharacterData> FindCharacterFromId(const QUuid& characterId) const;
    Result AddNewAvailableCharacter(const CharacterData& newChar);
    Result SaveCharacter(const QUuid& oldId, const CharacterData& newValue);
    QImage GetProfilePic(const QUuid& characterId) const;
    Result SaveProfilePic(const QUuid& characterId, const QImage& pic);
    // Reloads every sheet at once; see LoadResult.
    Result UpdateAvailableCharacters();
    Task UpdateAvailableCharactersAsync(std::function<void()> callback);
    void ChangeUser(const Serialization::UserData& newUser);

    using charactersAvailableEvent = Event<>;
    using CharacterEvent = Event<const CharacterData&>;
    static inline charactersAvailableEvent OnCharactersAvailableUpdated;
    CharacterEvent OnCharacteradded;

private:
    QString SheetPath(const QUuid& id) const;
    QStringList SheetFiles() const;
    void ReadSheet(const QString& fileName);
    bool GiveId(const QString& fileName, CharacterData& sheet);
    static bool HasIdElement(const QString& path);
    Task LoadTask(std::function<void()> callback);
    void StopLoading();

    static inline CharacterManager* instance = nullptr;
    CharacterMap availableCharacters;
    QStringList unreadableCharacters;
    bool isInitialised = false;
    bool overlayShown = false;
    Generation loads;
    std::shared_ptr<void> lifetime = std::make_shared<int>(0); // expires with the store
    UserManager* um = nullptr;
    Subscription userChanged;
    Subscription userSwitched;
    Subscription userClosed;
    TaskScope tasks;
};

} // namespace VEXO::Navigation
