/*
 * Runs start-up and answers static questions through one registered instance. Start settles the
 * language, the data root and the version check in that order, then loads scene 1, so
 * globalAssetUpgrade is already decided when that scene is requested. The static getters fall back
 * to false, an empty text or the key itself while no instance exists. Preferences keep the
 * language and the accepted phone notice between runs.
 */
#include "core/GameManager.h"

#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/serialization/SerialisationManager.h"
#include "platform/Preferences.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmapCache>

namespace VEXO {

GameManager::InformHook GameManager::Inform;
Event<> GameManager::OnCleanMemory;
Event<> GameManager::OnLowMemory;

namespace {
GameManager* instance = nullptr;
const QString LocalizationKey = QStringLiteral("Localization");
const QString MobileAcceptKey = QStringLiteral("Mobile_Version_Accept");
} // namespace

GameManager::GameManager(Utilities::LocalizationManager* localization)
{
    // A second manager stays inert: it gets no localization and no low-memory subscription, and
    // its destructor leaves the registered instance alone.
    if (instance)
        return;
    instance = this;
    Localization = localization;
    lowMemory_ = OnLowMemory.Subscribe([] { CleanMemory(); });
}

GameManager::~GameManager()
{
    if (instance == this)
        instance = nullptr;
}

GameManager* GameManager::Instance()
{
    return instance;
}

void GameManager::Start()
{
    // Cleared before CheckVersion decides it, so an Upgrade call made before Start does not last.
    globalAssetUpgrade = false;
    const QString stored = Platform::Preferences::GetString(LocalizationKey);
    // Assigned directly, so SetLanguage sees no change: a stored "FRENCH" loads content-FR without
    // writing the preference again. With nothing stored, the preset language stays.
    if (!stored.isEmpty())
        currentLanguage = ParseLanguage(stored);
    SetLanguage(currentLanguage);
    pathManager->SelectDefaultProjectRoot();
    CheckVersion();
    SceneManager::LoadScene(1);
}

bool GameManager::IsMobileVersion()
{
    return instance && instance->isMobileVersion;
}

QString GameManager::RootPath()
{
    return instance ? instance->pathManager->Root() : QString();
}

QString GameManager::GetTextForKey(const QString& key)
{
    return instance && instance->Localization ? instance->Localization->GetLocalizedValue(key) : QString();
}

QString GameManager::GetSafeTextForKey(const QString& key)
{
    return instance && instance->Localization ? instance->Localization->GetProtectedLocalizedValue(key) : key;
}

void GameManager::SetLanguage(Language newLanguage)
{
    if (newLanguage != currentLanguage) {
        currentLanguage = newLanguage;
        Platform::Preferences::SetString(LocalizationKey, LanguageName(newLanguage));
    }
    if (Localization)
        Localization->LoadLocalizedText(currentLanguage == Language::FRENCH ? QStringLiteral("content-FR")
                                                                            : QStringLiteral("content-EN"));
}

void GameManager::CleanMemory()
{
    OnCleanMemory.Raise();
    // The pixmap cache belongs to a GUI application; under a plain core application, or none, the
    // cast gives null and the step is skipped.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QPixmapCache::clear();
}

// A missing file, an unreadable one or a failed Compare each raise globalAssetUpgrade.
void GameManager::CheckVersion()
{
    const QString path = pathManager->VersionPath();
    if (QFileInfo::exists(path)) {
        SystemInfo stored;
        if (const Result read = Serialization::SerialisationManager::Load(path, stored); !read) {
            Log::Warning(QStringLiteral("Data version unreadable, rebuilding the global pictures: %1")
                             .arg(read.detail));
            globalAssetUpgrade = true;
        } else if (!stored.Compare(TargetVersion.version)) {
            globalAssetUpgrade = true;
        }
    } else {
        globalAssetUpgrade = true;
    }
    // Written whatever the check found, so the next start compares against this version. A failed
    // write is only logged.
    if (const Result written = Serialization::SerialisationManager::Save(path, TargetVersion); !written)
        Log::Warning(QStringLiteral("Data version not written: %1").arg(written.detail));
}

void GameManager::HandlePopUpMobile()
{
    if (!isMobileVersion || Platform::Preferences::HasKey(MobileAcceptKey))
        return;
    // Calling an empty std::function would throw.
    if (!Inform) {
        Log::Warning(QStringLiteral("Phone layout notice not shown: no inform modal installed"));
        return;
    }
    // Only the key's presence counts, so the notice returns at every start until accepted.
    Inform([] { Platform::Preferences::SetInt(MobileAcceptKey, 0); }, [] {});
}

// Only raises the flag; no picture is rebuilt here.
void GameManager::Upgrade()
{
    globalAssetUpgrade = true;
}

void GameManager::Upgrade(const SystemInfo& oldVersion, const SystemInfo& targetVersion)
{
    globalAssetUpgrade = true;
}

void GameManager::AskForAppPath()
{
    pathManager->SelectDefaultProjectRoot();
}

QString GameManager::LanguageName(Language language)
{
    // These names are what the preference stores, so they must match the text ParseLanguage looks
    // for.
    return language == Language::FRENCH ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
}

GameManager::Language GameManager::ParseLanguage(const QString& name)
{
    // The comparison is case-sensitive: "french" gives ENGLISH.
    return name == QLatin1String("FRENCH") ? Language::FRENCH : Language::ENGLISH;
}

} // namespace VEXO
