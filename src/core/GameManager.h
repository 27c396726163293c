#pragma once

#include "core/Event.h"
#include "core/PathManager.h"
#include "core/SystemInfo.h"

#include <QString>

#include <functional>
#include <memory>

namespace VEXO::Utilities {
class LocalizationManager;
}

namespace VEXO {

// Start-up manager of scene 0, alive for the whole run: fixes the language, creates the
// workspace folder, checks the data version, then loads scene 1. Carries the build-wide
// switches every other part reads (phone layout, data root).
class GameManager {
public:
    enum class Language { ENGLISH = 0, FRENCH = 1 };
    using SystemInfo = VEXO::SystemInfo;

    // Inform modal of the toolkit: shows the two-button notice and calls `accept` or `cancel`.
    // Set by the UI layer; without it the phone notice is only logged.
    using InformHook = std::function<void(std::function<void()> accept, std::function<void()> cancel)>;
    static InformHook Inform;

    // Raised by CleanMemory: caches of decoded pictures and the like drop what they can rebuild.
    static Event<> OnCleanMemory;
    // The operating system's low-memory notice (raised by the platform layer, where it has one).
    static Event<> OnLowMemory;

    // Values set when scene 0 is built.
    bool isMobileVersion = false;
    QString key = QStringLiteral("undefined"); // not used
    Language currentLanguage = Language::ENGLISH;
    SystemInfo TargetVersion;
    bool globalAssetUpgrade = false; // the global picture store must be rebuilt
    Utilities::LocalizationManager* Localization = nullptr;
    int firstRun = 0; // not used
    std::shared_ptr<Utilities::PathManager> pathManager = std::make_shared<Utilities::PathManager>();

    // Installs itself as the single instance unless one exists (then IsInstalled() is false
    // and the owner drops it). `localization` is the table loader of the same scene object.
    explicit GameManager(Utilities::LocalizationManager* localization = nullptr);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    static GameManager* Instance();
    bool IsInstalled() const { return Instance() == this; }

    // Language, workspace folder, version check, then scene 1. Never fails: what cannot be read
    // or written is logged and start-up goes on.
    void Start();

    static bool IsMobileVersion();
    static QString RootPath();
    // Localized text of `key`: empty when missing (GetTextForKey) or the key itself (Safe).
    static QString GetTextForKey(const QString& key);
    static QString GetSafeTextForKey(const QString& key);

    // Writes the preference "Localization" only when the language changes, then loads its table.
    void SetLanguage(Language newLanguage);
    static void CleanMemory();
    void CheckVersion();
    // Phone layout only: the notice shown at every start until accepted once.
    void HandlePopUpMobile();
    void Upgrade();
    void Upgrade(const SystemInfo& oldVersion, const SystemInfo& targetVersion);
    void AskForAppPath();

    static QString LanguageName(Language language);
    // The preference's member name; any other text is ENGLISH.
    static Language ParseLanguage(const QString& name);

private:
    Subscription lowMemory_;
};

} // namespace VEXO
