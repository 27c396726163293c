/*
 * Runs user profiles through the store against a real folder tree and compares the disk, the
 * listing and the raised events. Connect brings up the managers that a test then drives; a file
 * that the first listing has to meet is written before that call. A profile's name doubles as its
 * folder and record name, so creating, renaming, deleting and selecting are checked as path
 * operations as well as data changes. Heard turns the static events into one ordered list, so a
 * single comparison covers which events came and in what order.
 */
#include "fixtures/StoreFixture.h"

#include <QFileInfo>

using namespace VEXO;
using namespace VEXO::Testing;
using Navigation::UserManager;

namespace {

// The handlers capture this, so a Heard must stay where it was built: a copy would leave them
// writing to the original's lines. Members are destroyed in reverse order, so subs goes before the
// lines its handlers write to.
struct Heard {
    QStringList lines;
    std::vector<Subscription> subs;
    Heard()
    {
        subs.push_back(UserManager::OnUserChanged.Subscribe([this](const auto& u) { lines << "changed " + u.name; }));
        subs.push_back(UserManager::OnFirstUserChosen.Subscribe([this](const auto& u) { lines << "switched " + u.name; }));
        subs.push_back(UserManager::OnUserClosed.Subscribe([this](const auto& u) { lines << "closed " + u.name; }));
        subs.push_back(Navigation::ProjectManager::OnProjectsAvailableUpdated.Subscribe([this] { lines << "projects"; }));
    }
};

QStringList Names(const std::vector<Serialization::UserData>& users)
{
    QStringList names;
    for (const auto& u : users)
        names << u.name;
    return names;
}

} // namespace

using StoreProfileTest = StoreTest;

TEST_F(StoreProfileTest, CreateSelectSwitchAndClose)
{
    Connect();
    ASSERT_TRUE(users->NewUser(Profile("Alice")));
    ASSERT_TRUE(users->NewUser(Profile("Bob")));
    EXPECT_EQ(Names(users->AvailableUsers()), (QStringList{"Alice", "Bob"}));
    EXPECT_TRUE(QFileInfo(UsersPath() + "/Alice/Alice.xml").isFile());
    EXPECT_TRUE(QFileInfo(UsersPath() + "/Alice/Projects").isDir());

    const Result again = users->NewUser(Profile("Alice"));
    EXPECT_FALSE(again);
    EXPECT_EQ(again.key, "TO_name_exists");
    EXPECT_EQ(users->AvailableUsers().size(), 2u);

    Heard heard;
    users->SelectUser(Profile("Alice"));
    EXPECT_EQ(users->ActiveUserPath(), UsersPath() + "/Alice");
    EXPECT_TRUE(projects->IsInitialised());
    users->SelectUser(Profile("Bob"));
    users->SelectUser(Profile("Bob"));
    // Alice, chosen while nobody is active, is announced through OnUserChanged; a selection that
    // replaces another goes through OnFirstUserChosen. The project list is refreshed before the
    // announcement. Choosing Bob a second time is not skipped: he is closed and selected again,
    // which gives the last three entries.
    EXPECT_EQ(heard.lines, (QStringList{"projects", "changed Alice", "closed Alice", "projects", "switched Bob",
                                        "closed Bob", "projects", "switched Bob"}));
    heard.lines.clear();
    users->CloseActiveUser();
    EXPECT_FALSE(users->IsUserSelected());
    EXPECT_TRUE(users->ActiveUserPath().isEmpty());
    EXPECT_EQ(heard.lines, (QStringList{"closed Bob"}));

    heard.lines.clear();
    users->SelectUser(Profile("Nobody"));
    EXPECT_FALSE(users->IsUserSelected()) << "a profile without its folder and record is not selected";
    EXPECT_TRUE(heard.lines.isEmpty());
}

TEST_F(StoreProfileTest, ListingIsSortedAndSkipsFoldersWithoutTheirRecord)
{
    Connect();
    // The creation order differs from the expected one, so a listing that merely kept it would
    // fail. Sorting goes by character code: M and Z come before lower-case a, hence Marc, Zoe,
    // adam.
    for (const char* name : {"Zoe", "adam", "Marc"})
        ASSERT_TRUE(users->NewUser(Profile(name)));
    QDir().mkpath(UsersPath() + "/Orphan");
    QFile stray(UsersPath() + "/Orphan/other.xml");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    LogCapture log;
    users->UpdateAvailableUsers();
    EXPECT_EQ(Names(users->AvailableUsers()), (QStringList{"Marc", "Zoe", "adam"}));
    EXPECT_TRUE(log.Contains("Missing user's Orphan file in this folder, skipping..."));
    EXPECT_TRUE(QFileInfo(UsersPath() + "/Orphan/other.xml").exists()) << "the folder is left alone";
}

TEST_F(StoreProfileTest, ARecordNamingAnotherFolderTakesItsFolderName)
{
    // Written before Connect because no UpdateAvailableUsers call follows. The record claims
    // ../../outside, which would lead out of the users folder if it were joined to a path; the
    // folder name Carol replaces it, and the active path is built from that.
    QDir().mkpath(UsersPath() + "/Carol");
    ASSERT_TRUE(Serialization::SerialisationManager::Save(UsersPath() + "/Carol/Carol.xml", Profile("../../outside")));
    Connect();
    ASSERT_EQ(Names(users->AvailableUsers()), (QStringList{"Carol"}));
    users->SelectUser(users->AvailableUsers().front());
    EXPECT_EQ(users->ActiveUserPath(), UsersPath() + "/Carol");
}

TEST_F(StoreProfileTest, RenameMovesTheFolderWithItsProjectsAndCharacters)
{
    Connect();
    ASSERT_TRUE(users->NewUser(Profile("Alice")));
    const QString old = UsersPath() + "/Alice";
    QDir().mkpath(old + "/Characters");
    QDir().mkpath(old + "/Projects/abc123");
    // These files meet different fates in the rename below: the icon is dropped, while the
    // contents of Characters and Projects move along with the folder.
    for (const QString& file : {old + "/Alice.png", old + "/Characters/sheet.xml", old + "/Projects/abc123/project.xml"}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    users->SelectUser(Profile("Alice"));

    ASSERT_TRUE(users->ModifyUser(Profile("Alice"), Profile("Alicia")));
    const QString moved = UsersPath() + "/Alicia";
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo(moved + "/Alicia.xml").isFile());
    EXPECT_FALSE(QFileInfo::exists(moved + "/Alice.xml"));
    EXPECT_FALSE(QFileInfo::exists(moved + "/Alice.png"));
    EXPECT_TRUE(QFileInfo(moved + "/Characters/sheet.xml").isFile());
    EXPECT_TRUE(QFileInfo(moved + "/Projects/abc123/project.xml").isFile());
    EXPECT_EQ(Names(users->AvailableUsers()), (QStringList{"Alicia"}));
    EXPECT_EQ(users->ActiveUserPath(), moved) << "the active profile follows its folder";

    ASSERT_TRUE(users->NewUser(Profile("Bob")));
    LogCapture log;
    // Bob is already listed, so the rename is refused and Alicia's record stays where it was.
    EXPECT_FALSE(users->ModifyUser(Profile("Alicia"), Profile("Bob")));
    EXPECT_TRUE(log.Contains("New value file exist"));
    EXPECT_TRUE(QFileInfo(moved + "/Alicia.xml").isFile());
    EXPECT_FALSE(users->ModifyUser(Profile("Ghost"), Profile("Other"))) << "not listed";
}

TEST_F(StoreProfileTest, RenameKeepingTheNameRewritesTheRecordAndDropsTheIcon)
{
    Connect();
    ASSERT_TRUE(users->NewUser(Profile("Alice")));
    QFile icon(UsersPath() + "/Alice/Alice.png");
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();
    auto changed = Profile("Alice");
    changed.iconPath = UsersPath() + "/Alice/Alice.png";
    ASSERT_TRUE(users->ModifyUser(Profile("Alice"), changed));
    EXPECT_FALSE(QFileInfo::exists(UsersPath() + "/Alice/Alice.png"));
    EXPECT_EQ(users->AvailableUsers().front().iconPath, changed.iconPath);
}

TEST_F(StoreProfileTest, DeletingTheActiveProfileClosesItFirst)
{
    Connect();
    ASSERT_TRUE(users->NewUser(Profile("Alice")));
    users->SelectUser(Profile("Alice"));
    // Built after the selection, so its first line belongs to the deletion. On an empty list
    // value(0) gives an empty string, which makes a missing event a failed comparison instead of
    // an out-of-range access.
    Heard heard;
    ASSERT_TRUE(users->DeleteUser(Profile("Alice")));
    EXPECT_EQ(heard.lines.value(0), "closed Alice");
    EXPECT_FALSE(users->IsUserSelected());
    EXPECT_FALSE(QFileInfo::exists(UsersPath() + "/Alice"));
    EXPECT_TRUE(users->AvailableUsers().empty());

    const Result again = users->DeleteUser(Profile("Alice"));
    EXPECT_FALSE(again);
    EXPECT_EQ(again.key, "TO_deletion_failed");
}

TEST_F(StoreProfileTest, DeletingDoesNotFollowLinks)
{
    Connect();
    ASSERT_TRUE(users->NewUser(Profile("Alice")));
    const QString outside = DataPath() + "/precious";
    QDir().mkpath(outside);
    QFile keep(outside + "/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // A folder link and a file link are separate cases: a recursive delete that walked into the
    // first would take keep.txt with it.
    ASSERT_TRUE(QFile::link(outside, UsersPath() + "/Alice/Projects/link"));
    ASSERT_TRUE(QFile::link(outside + "/keep.txt", UsersPath() + "/Alice/filelink"));
    ASSERT_TRUE(users->DeleteUser(Profile("Alice")));
    EXPECT_FALSE(QFileInfo::exists(UsersPath() + "/Alice"));
    EXPECT_TRUE(QFileInfo(outside + "/keep.txt").isFile());
}

TEST_F(StoreProfileTest, HostileNamesTouchNothingOutsideTheUsersFolder)
{
    Connect();
    ASSERT_TRUE(users->NewUser(Profile("Alice")));
    QDir().mkpath(Workspace() + "/Victim");
    const QStringList before = Tree(DataPath());
    // Besides separators and parent steps, the list holds names with a special meaning on Windows:
    // CON is a reserved device, a colon marks a drive or stream, and a trailing dot is dropped.
    const char* hostile[] = {"", ".", "..", "a/b", "../Victim", "..\\Victim", "/tmp", "x\ny", "a:b", "CON", "dot."};
    for (const char* raw : hostile) {
        const QString name = QString::fromUtf8(raw);
        const Result created = users->NewUser(Profile(name));
        EXPECT_FALSE(created) << raw;
        EXPECT_EQ(created.key, "TO_invalid_name") << raw;
        // Alice exists, so the refusal has to come from the new name and not from an unknown
        // source profile.
        const Result renamed = users->ModifyUser(Profile("Alice"), Profile(name));
        EXPECT_FALSE(renamed) << raw;
        EXPECT_EQ(renamed.key, "TO_invalid_name") << raw;
        EXPECT_FALSE(users->DeleteUser(Profile(name))) << raw;
        EXPECT_FALSE(users->CreateUserFiles(Profile(name))) << raw;
        users->SelectUser(Profile(name));
        EXPECT_FALSE(users->IsUserSelected()) << raw;
    }
    EXPECT_EQ(Tree(DataPath()), before);
}

TEST_F(StoreProfileTest, PhoneLayoutSelectsDefaultOnceEveryManagerIsConnected)
{
    // Nobody calls SelectUser here: Connect(true) ends with Default created and selected. That
    // selection must come after the project and character stores have subscribed, or they would
    // miss the event and stay uninitialised.
    Connect(true);
    ASSERT_TRUE(users->IsUserSelected());
    EXPECT_EQ(users->ActiveUser()->name, "Default");
    EXPECT_TRUE(QFileInfo(UsersPath() + "/Default/Default.xml").isFile());
    EXPECT_TRUE(projects->IsInitialised()) << "the project store heard the first selection";
    EXPECT_TRUE(characters->IsInitialised()) << "the character store heard the first selection";
    EXPECT_TRUE(QFileInfo(UsersPath() + "/Default/Characters").isDir());
}
