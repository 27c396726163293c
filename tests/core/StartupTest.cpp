/*
 * Runs the start-up path against a temporary data folder: choosing the workspace, comparing the
 * stored version with the target, picking the language and asking for the first scene. The fixture
 * replaces the process-wide log sink and scene loader with recorders, so tests read what was
 * logged and which scenes were requested. MakeGame builds the manager on top of its table loader,
 * and Start then drives the whole sequence. Since these hooks and the manager instance are shared
 * by the process, the teardown puts them back for the next test.
 */
#include "core/GameManager.h"
#include "core/LoadInitSceneOnPlay.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/serialization/SerialisationManager.h"
#include "platform/Preferences.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace VEXO;
using Language = GameManager::Language;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open leaves this helper but not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A scene 0 in a test: the start-up manager with its table loader, a recorded scene loader and
// the log kept.
class StartupTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        // Info lines are dropped, so a non-empty list means that something worse was reported.
        previousSink_ = Log::SetSink([this](Log::Level level, const QString& line) {
            if (level != Log::Level::Info)
                logged.push_back(line);
        });
        SceneManager::SetLoader([this](int scene) { loadedScenes.push_back(scene); });
        // -1 stands for no active scene yet, the state before anything has loaded.
        SceneManager::SetActiveScene(-1);
    }
    // The manager goes before the table loader because it was given a plain pointer to it. The
    // hooks are cleared because their lambdas refer to this fixture, which is about to disappear.
    void TearDown() override
    {
        game.reset();
        localization.reset();
        SceneManager::SetLoader({});
        SceneManager::SetActiveScene(-1);
        GameManager::Inform = {};
        Log::SetSink(previousSink_);
        DataDirTest::TearDown();
    }
    // Calling this again destroys the previous manager, so references from an earlier call are
    // dead. The old one has to go first, since a manager created while another lives is not
    // installed as the instance.
    GameManager& MakeGame(const QString& targetVersion = QStringLiteral("1.5.0"))
    {
        game.reset();
        localization.reset();
        localization = std::make_unique<Utilities::LocalizationManager>();
        game = std::make_unique<GameManager>(localization.get());
        game->TargetVersion = SystemInfo(targetVersion);
        return *game;
    }
    QString Workspace() const { return DataPath() + "/VEXOProjects"; }
    QString VersionFile() const { return Workspace() + "/Version.xml"; }
    // Null means the file didn't load. The starting value "none" matches no version used here, so
    // a load that left the field untouched would show up too.
    QString StoredVersion() const
    {
        SystemInfo info(QStringLiteral("none"));
        return Serialization::SerialisationManager::Load(VersionFile(), info) ? info.version : QString();
    }

    std::unique_ptr<Utilities::LocalizationManager> localization;
    std::unique_ptr<GameManager> game;
    // Scenes are only noted here, in the order they were asked for.
    std::vector<int> loadedScenes;
    QStringList logged;

private:
    Log::Sink previousSink_;
};

} // namespace

TEST(SystemInfoTest, CompareChecksEveryCommonPart)
{
    struct Case {
        const char* stored;
        const char* target;
        bool current;
    };
    // Every common part must be at least the target's: 2.0.0 fails against 1.5.0 because 0 is
    // below 5, although 2 is above 1. Parts compare as numbers, so 10 beats 9, and extra parts on
    // either side are ignored. An empty or non-numeric part fails, while spaces around a number do
    // no harm.
    const Case cases[] = {
        {"1.0.0", "1.0.0", true},   {"2.0.0", "1.5.0", false}, {"1.0", "1.0.5", true},
        {"1.10", "1.9", true},      {"1.2", "1.2.3", true},    {"1.2.3", "1.2", true},
        {"1.0.0", "1.0.1", false},  {"0.9.9", "1.0.0", false}, {"1.x.0", "1.0.0", false},
        {"1.0.0", "1.beta", false}, {"", "1.0.0", false},      {"1..0", "1.0.0", false},
        {" 1 .2", "1.2", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInfo(c.stored).Compare(c.target), c.current) << c.stored << " vs " << c.target;
        // Both ways of asking have to agree on every row.
        EXPECT_EQ(SystemInfo(c.stored).HigherOrEqual(SystemInfo(c.target)), c.current) << c.stored;
    }
    EXPECT_EQ(SystemInfo().version, "1.0.0");
}

TEST_F(StartupTest, CheckVersionCases)
{
    struct Case {
        const char* what;
        QByteArray existing; // empty: no file
        bool upgrade;
    };
    const auto stored = [](const char* v) {
        return QByteArray("<?xml version=\"1.0\"?><SystemInfo><version>") + v + "</version></SystemInfo>";
    };
    // A failed comparison and an unreadable file both lead to an upgrade. That includes 2.0.0,
    // which is newer but loses on its second part.
    const Case cases[] = {
        {"no file", {}, true},
        {"same version", stored("1.5.0"), false},
        {"newer major, older minor", stored("2.0.0"), true},
        {"shorter, common parts equal", stored("1.5"), false},
        {"older", stored("1.4.9"), true},
        {"part that is not a number", stored("1.five.0"), true},
        {"corrupt xml", "<SystemInfo><version>1.5.0</vers", true},
        {"wrong root", "<Project><version>9.9.9</version></Project>", true},
        {"no version element", "<SystemInfo/>", true}, // constructor's 1.0.0 is older than 1.5.0
    };
    for (const Case& c : cases) {
        QDir(Workspace()).removeRecursively();
        GameManager& gm = MakeGame();
        // Has to come before the version file is written: the folder was just removed, and
        // WriteFile doesn't create one.
        gm.pathManager->SelectDefaultProjectRoot();
        if (!c.existing.isEmpty())
            WriteFile(VersionFile(), c.existing);
        // Cleared here so that a true value afterwards can come only from CheckVersion.
        gm.globalAssetUpgrade = false;
        gm.CheckVersion();
        EXPECT_EQ(gm.globalAssetUpgrade, c.upgrade) << c.what;
        // The file ends up at the target version in every case. 2.0.0 goes back to 1.5.0, and 1.5
        // is completed to 1.5.0 although it needs no upgrade.
        EXPECT_EQ(StoredVersion(), "1.5.0") << c.what;
        const QByteArray written = ReadFile(VersionFile());
        EXPECT_TRUE(written.contains("<SystemInfo")) << c.what;
        // One element shows that the file was replaced and not added to.
        EXPECT_EQ(written.count("<version>"), 1) << c.what;
    }
}

TEST_F(StartupTest, StartCreatesWorkspaceWritesVersionAndLoadsSceneOne)
{
    GameManager& gm = MakeGame("1.0.0");
    gm.Start();
    EXPECT_TRUE(QDir(Workspace()).exists());
    EXPECT_TRUE(QDir(Workspace() + "/Users").exists());
    EXPECT_EQ(StoredVersion(), "1.0.0");
    // A missing version file counts as an upgrade even though a default SystemInfo would equal the
    // target 1.0.0.
    EXPECT_TRUE(gm.globalAssetUpgrade);
    EXPECT_EQ(loadedScenes, std::vector<int>{1});
    // The root is the data folder above the workspace, not the workspace itself.
    EXPECT_EQ(GameManager::RootPath(), QDir::cleanPath(DataPath()));

    // The next start finds the current version and rebuilds nothing.
    game.reset();
    // A new manager on the same folder finds the file written by the first one, as a second run of
    // the program would.
    GameManager& again = MakeGame("1.0.0");
    again.Start();
    EXPECT_FALSE(again.globalAssetUpgrade);
}

TEST_F(StartupTest, StartGoesOnWhenTheWorkspaceCannotBeUsed)
{
    // A directory where "Version.xml" should be.
    QDir().mkpath(VersionFile());
    // Start has no result to check. The trouble shows in the log alone, while the upgrade flag is
    // set and scene 1 is still requested.
    MakeGame().Start();
    EXPECT_TRUE(game->globalAssetUpgrade);
    EXPECT_EQ(loadedScenes, std::vector<int>{1});
    EXPECT_FALSE(logged.isEmpty());

    // A file where the workspace folder should be: nothing can be created or written.
    game.reset();
    // Emptied so that the second half is judged by its own scenes and log lines.
    loadedScenes.clear();
    logged.clear();
    // The folder has to go first, because a file of the same name can't be created while it
    // exists.
    QDir(Workspace()).removeRecursively();
    WriteFile(Workspace(), "not a folder");
    MakeGame().Start();
    EXPECT_TRUE(game->globalAssetUpgrade);
    EXPECT_EQ(loadedScenes, std::vector<int>{1});
    EXPECT_FALSE(logged.isEmpty());
    EXPECT_EQ(ReadFile(Workspace()), "not a folder");
}

TEST_F(StartupTest, LanguageFromThePreferenceWithoutWritingIt)
{
    struct Case {
        const char* stored; // null: no preference
        Language sceneValue;
        Language expected;
        const char* table;
    };
    // Without a preference the scene's value stays. A stored value must be exactly "FRENCH" to
    // give French: "french" and "1" end in English even where the scene says French.
    const Case cases[] = {
        {nullptr, Language::FRENCH, Language::FRENCH, "content-FR"},
        {nullptr, Language::ENGLISH, Language::ENGLISH, "content-EN"},
        {"FRENCH", Language::ENGLISH, Language::FRENCH, "content-FR"},
        {"ENGLISH", Language::FRENCH, Language::ENGLISH, "content-EN"},
        {"french", Language::FRENCH, Language::ENGLISH, "content-EN"},
        {"1", Language::FRENCH, Language::ENGLISH, "content-EN"},
    };
    for (const Case& c : cases) {
        // Preferences outlive a manager, so the value from the previous row has to be removed.
        Platform::Preferences::DeleteKey("Localization");
        if (c.stored)
            Platform::Preferences::SetString("Localization", c.stored);
        GameManager& gm = MakeGame();
        gm.currentLanguage = c.sceneValue;
        gm.Start();
        EXPECT_EQ(gm.currentLanguage, c.expected) << (c.stored ? c.stored : "none");
        EXPECT_EQ(localization->TableName(), c.table) << (c.stored ? c.stored : "none");
        // Start must not store its choice: a missing key stays missing, and a value it didn't
        // understand is left as it was.
        EXPECT_EQ(Platform::Preferences::HasKey("Localization"), c.stored != nullptr);
        if (c.stored)
            EXPECT_EQ(Platform::Preferences::GetString("Localization"), c.stored);
    }
}

TEST_F(StartupTest, SetLanguageWritesOnlyAChange)
{
    GameManager& gm = MakeGame();
    // A new manager already has English, so this is no change and nothing is stored, but the table
    // is still chosen.
    gm.SetLanguage(Language::ENGLISH);
    EXPECT_FALSE(Platform::Preferences::HasKey("Localization"));
    EXPECT_EQ(localization->TableName(), "content-EN");
    gm.SetLanguage(Language::FRENCH);
    EXPECT_EQ(Platform::Preferences::GetString("Localization"), "FRENCH");
    EXPECT_EQ(localization->TableName(), "content-FR");
    Step(2);
    // The table isn't checked for readiness until two steps after the last change.
    EXPECT_TRUE(Utilities::LocalizationManager::GetIsReady());
}

TEST_F(StartupTest, SingleInstanceAndItsSwitches)
{
    // With no manager alive the static calls still answer: false, an empty text, or the key itself
    // from the safe variant.
    EXPECT_FALSE(GameManager::IsMobileVersion());
    EXPECT_EQ(GameManager::GetTextForKey("anything"), "");
    EXPECT_EQ(GameManager::GetSafeTextForKey("anything"), "anything");
    GameManager& first = MakeGame();
    first.isMobileVersion = true;
    // Created while the first one lives, so it isn't installed, and the static calls keep going to
    // the first.
    GameManager second;
    EXPECT_TRUE(first.IsInstalled());
    EXPECT_FALSE(second.IsInstalled());
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_TRUE(GameManager::IsMobileVersion());
    // An unknown key behaves as it does without a manager: the safe variant returns the key, the
    // other an empty text.
    EXPECT_EQ(GameManager::GetSafeTextForKey("NO_such_key"), "NO_such_key");
    EXPECT_EQ(GameManager::GetTextForKey("NO_such_key"), "");
}

TEST_F(StartupTest, CleanMemoryAndTheLowMemoryNotice)
{
    int cleaned = 0;
    Subscription s = GameManager::OnCleanMemory.Subscribe([&] { ++cleaned; });
    GameManager::CleanMemory();
    EXPECT_EQ(cleaned, 1);
    // Low memory leads to a clean-up only through a living manager, so the count stays at 1 here
    // and rises to 2 once one exists.
    GameManager::OnLowMemory.Raise(); // no manager listens yet
    EXPECT_EQ(cleaned, 1);
    MakeGame();
    GameManager::OnLowMemory.Raise();
    EXPECT_EQ(cleaned, 2);
    game.reset();
    GameManager::OnLowMemory.Raise();
    // The count stays at 2, which shows that a destroyed manager no longer listens.
    EXPECT_EQ(cleaned, 2);
}

TEST_F(StartupTest, PhoneNoticeUntilAcceptedOnce)
{
    std::function<void()> accept, cancel;
    int shown = 0;
    // Keeps both callbacks instead of answering, so the test decides when the notice is accepted
    // or cancelled.
    GameManager::Inform = [&](std::function<void()> a, std::function<void()> c) {
        ++shown;
        accept = std::move(a);
        cancel = std::move(c);
    };
    GameManager& gm = MakeGame();
    gm.HandlePopUpMobile();
    EXPECT_EQ(shown, 0); // full layout: never
    gm.isMobileVersion = true;
    gm.HandlePopUpMobile();
    ASSERT_EQ(shown, 1);
    cancel();
    // Cancelling stores nothing, which is why the next call shows the notice again.
    EXPECT_FALSE(Platform::Preferences::HasKey("Mobile_Version_Accept"));
    gm.HandlePopUpMobile();
    ASSERT_EQ(shown, 2);
    accept();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Platform::Preferences::GetInt("Mobile_Version_Accept", -1), 0);
    gm.HandlePopUpMobile();
    EXPECT_EQ(shown, 2);
    Platform::Preferences::SetInt("Mobile_Version_Accept", 5); // only the presence counts
    gm.HandlePopUpMobile();
    EXPECT_EQ(shown, 2);
}

TEST_F(StartupTest, UpgradeAndAskForAppPath)
{
    GameManager& gm = MakeGame();
    gm.Upgrade();
    EXPECT_TRUE(gm.globalAssetUpgrade);
    // Cleared in between so that the second form has to set the flag itself.
    gm.globalAssetUpgrade = false;
    gm.Upgrade(SystemInfo("1.0"), SystemInfo("2.0"));
    EXPECT_TRUE(gm.globalAssetUpgrade);
    gm.AskForAppPath();
    // The folders exist although Start was never called.
    EXPECT_TRUE(QDir(Workspace() + "/Users").exists());
}

TEST_F(StartupTest, GuardLoadsSceneZeroFromAnyOtherScene)
{
    {
        // The first guard asks for scene 0. The second, created while the first still lives, does
        // nothing, so a single request is recorded.
        LoadInitSceneOnPlay guard; // no scene yet
        EXPECT_TRUE(guard.initSceneLoaded);
        LoadInitSceneOnPlay later;
        EXPECT_FALSE(later.initSceneLoaded);
    }
    EXPECT_EQ(loadedScenes, std::vector<int>{0});
    SceneManager::SetActiveScene(1);
    {
        // The guards above are gone, so this one acts again, and scene 1 makes it ask for scene 0.
        LoadInitSceneOnPlay guard;
    }
    SceneManager::SetActiveScene(0);
    {
        LoadInitSceneOnPlay guard;
    }
    // Two requests in all: the guard created while scene 0 was active added none.
    EXPECT_EQ(loadedScenes, (std::vector<int>{0, 0}));
    EXPECT_EQ(LoadInitSceneOnPlay::instance, nullptr);
}
