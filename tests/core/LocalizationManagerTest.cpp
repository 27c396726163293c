/*
 * Checks how the localization manager loads a JSON table, looks up keys and announces a finished
 * load. The fixture redirects the packaged data folder to a temporary one through an environment
 * variable and counts language-change signals. A load starts at once by emptying the table but
 * finishes during a later frame, so tests call Step before expecting texts, readiness or a signal.
 * The instance and the readiness flag are static, which makes the lifetime of each manager part of
 * what is tested.
 */
#include "core/LocalizationManager.h"

#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace VEXO;
using VEXO::Utilities::LocalizationManager;

namespace {

// Points the packaged data folder at a temporary folder holding hand-written tables.
class LocalizationManagerTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        ASSERT_TRUE(packaged_.isValid());
        // Saved before the override because the variable belongs to the whole process and would
        // otherwise leak into later tests.
        previous_ = qgetenv("VEXO_PACKAGED_DATA_DIR");
        qputenv("VEXO_PACKAGED_DATA_DIR", packaged_.path().toLocal8Bit());
        changed_ = LocalizationManager::OnLanguageChanged.Subscribe([this] { ++changes_; });
    }
    void TearDown() override
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so either case
        // ends with the variable unset.
        if (previous_.isEmpty())
            qunsetenv("VEXO_PACKAGED_DATA_DIR");
        else
            qputenv("VEXO_PACKAGED_DATA_DIR", previous_);
        DataDirTest::TearDown();
    }
    // Opening with WriteOnly truncates, so a table can be written again under the same name. The
    // file is closed when the helper returns, which puts the whole content on disk before a load
    // reads it.
    void WriteTable(const QString& name, const QByteArray& json)
    {
        QFile file(packaged_.path() + QLatin1Char('/') + name + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    QTemporaryDir packaged_;
    QByteArray previous_;
    Subscription changed_;
    int changes_ = 0;
};

const QByteArray kEnglish = R"({"items": [
  {"key": "GE_hello", "value": "Hello"},
  {"key": "GE_accent", "value": "Caf\u00e9 au lait"}
]})";

TEST_F(LocalizationManagerTest, MissingKeysGiveEmptyTextOrTheKeyItself)
{
    LocalizationManager manager;
    // The two getters differ only for an absent key: this one gives empty text, the protected one
    // gives the key back so that something can be shown.
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_hello")), QString()) << "no table yet";
    EXPECT_EQ(manager.GetProtectedLocalizedValue(QStringLiteral("GE_hello")), QStringLiteral("GE_hello"));

    WriteTable(QStringLiteral("content-EN"), kEnglish);
    manager.LoadLocalizedText(QStringLiteral("content-EN"));
    Step();
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_hello")), QStringLiteral("Hello"));
    EXPECT_EQ(manager.GetProtectedLocalizedValue(QStringLiteral("GE_hello")), QStringLiteral("Hello"));
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_accent")), QStringLiteral("Café au lait"));
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_absent")), QString());
    EXPECT_EQ(manager.GetProtectedLocalizedValue(QStringLiteral("GE_absent")), QStringLiteral("GE_absent"));
}

TEST_F(LocalizationManagerTest, LoadEmptiesTheTableAtOnceAndEndsOnTheNextFrame)
{
    LocalizationManager manager;
    WriteTable(QStringLiteral("content-EN"), kEnglish);
    manager.LoadLocalizedText(QStringLiteral("content-EN"));
    // Readiness is static, so this holds only because no earlier manager's flag survives into the
    // test.
    EXPECT_FALSE(LocalizationManager::GetIsReady());
    EXPECT_EQ(changes_, 0);
    Step();
    EXPECT_TRUE(LocalizationManager::GetIsReady());
    EXPECT_EQ(changes_, 1);

    // A reload empties the table before the new one arrives. Lookups between here and the next
    // Step find nothing although the manager still reports ready.
    manager.LoadLocalizedText(QStringLiteral("content-EN"));
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_hello")), QString()) << "emptied during the load";
    EXPECT_TRUE(LocalizationManager::GetIsReady()) << "readiness is never taken back";
    Step();
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_hello")), QStringLiteral("Hello"));
    EXPECT_EQ(changes_, 2);
}

TEST_F(LocalizationManagerTest, BadTablesStillSignalReadiness)
{
    struct Case { const char* name; QByteArray json; bool write; };
    const Case cases[] = {
        {"missing file", {}, false},
        {"malformed JSON", "{\"items\": [", true},
        {"no items list", "{\"entries\": []}", true},
        {"not an object", "[1, 2]", true},
    };
    for (const Case& c : cases) {
        // The fixture's counter spans all cases, so it restarts here to let each case expect
        // exactly one signal.
        changes_ = 0;
        // A new manager for each case makes readiness start at false; with a shared one, the first
        // case would leave it true for the rest.
        LocalizationManager manager;
        if (c.write)
            WriteTable(QStringLiteral("content-XX"), c.json);
        else
            QFile::remove(packaged_.path() + QStringLiteral("/content-XX.json"));
        manager.LoadLocalizedText(QStringLiteral("content-XX"));
        Step();
        EXPECT_TRUE(LocalizationManager::GetIsReady()) << c.name;
        EXPECT_EQ(changes_, 1) << c.name;
        EXPECT_EQ(manager.Count(), 0) << c.name;
        EXPECT_EQ(manager.GetProtectedLocalizedValue(QStringLiteral("GE_hello")), QStringLiteral("GE_hello"));
    }
}

TEST_F(LocalizationManagerTest, RepeatedKeyKeepsItsLastValue)
{
    LocalizationManager manager;
    WriteTable(QStringLiteral("content-EN"),
               R"({"items": [{"key": "GE_a", "value": "one"}, {"key": "GE_a", "value": "two"},
                             {"key": "GE_b", "value": "three"}]})");
    manager.LoadLocalizedText(QStringLiteral("content-EN"));
    Step();
    EXPECT_EQ(changes_, 1);
    // Three entries make two keys, since the second GE_a replaces the first instead of adding to
    // the count.
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_a")), QStringLiteral("two"));
}

TEST_F(LocalizationManagerTest, QuickSwitchesNeverMixTwoTables)
{
    LocalizationManager manager;
    WriteTable(QStringLiteral("content-EN"), kEnglish);
    WriteTable(QStringLiteral("content-FR"), R"({"items": [{"key": "GE_hello", "value": "Bonjour"}]})");
    manager.LoadLocalizedText(QStringLiteral("content-EN"));
    // Starts while the English load is still pending, so that one is superseded and must neither
    // fill the table nor signal.
    manager.LoadLocalizedText(QStringLiteral("content-FR"));
    // More frames than one load needs, giving the superseded load time to show up if it were still
    // running.
    Step(3);
    EXPECT_EQ(changes_, 1) << "the superseded load ends silently";
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_hello")), QStringLiteral("Bonjour"));
    EXPECT_EQ(manager.GetLocalizedValue(QStringLiteral("GE_accent")), QString()) << "no English left over";
    EXPECT_EQ(manager.TableName(), QStringLiteral("content-FR"));
}

TEST_F(LocalizationManagerTest, FirstManagerIsTheInstanceAndReadinessDiesWithIt)
{
    {
        LocalizationManager first;
        LocalizationManager second;
        EXPECT_EQ(LocalizationManager::Instance(), &first);
        // No table was written to the temporary folder; a failed load is enough to set readiness.
        first.LoadLocalizedText(QStringLiteral("content-EN"));
        Step();
        EXPECT_TRUE(LocalizationManager::GetIsReady());
    }
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_FALSE(LocalizationManager::GetIsReady());
}

TEST_F(LocalizationManagerTest, DestroyedManagerEndsItsLoadWithoutSignalling)
{
    {
        LocalizationManager manager;
        manager.LoadLocalizedText(QStringLiteral("content-EN"));
    }
    // The load was still pending when its manager went away. Even a missing table would normally
    // signal on the next frame, so a count of 0 shows that the load was dropped.
    Step(2);
    EXPECT_EQ(changes_, 0);
}

} // namespace
