/*
 * Tests the character store of a profile through its files: sheets are XML records and pictures
 * are PNG images beside them under the same base name. Tests put files into a profile's Characters
 * folder, select the profile to start the load, and call Step to let it continue, because sheets
 * are read one at a time. The fixture connects the managers and creates two profiles first. A
 * replaced overlay hook often runs the load at once and records when the overlay is shown and
 * hidden.
 */
#include "fixtures/StoreFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <map>

using namespace VEXO;
using namespace VEXO::Testing;
using Navigation::CharacterManager;
using Serialization::CharacterData;
using Serialization::SerialisationManager;

namespace {

// The id comes from the CharacterData constructor and is new for every sheet, even for the same
// name.
CharacterData Sheet(const QString& name)
{
    CharacterData c;
    c.name = name;
    return c;
}

} // namespace

class StoreCharacterTest : public StoreTest {
protected:
    // Connect has to come first, since the profiles are created through the users manager.
    void SetUp() override
    {
        StoreTest::SetUp();
        Connect();
        ASSERT_TRUE(users->NewUser(Profile("Alice")));
        ASSERT_TRUE(users->NewUser(Profile("Bob")));
    }
    QString Folder(const QString& user = "Alice") const { return UsersPath() + "/" + user + "/Characters"; }
    // Writes straight to disk, past the character manager, so a sheet must be there before the
    // profile is selected. Without a file name it is called after its id, as 32 hex digits without
    // dashes.
    void WriteSheet(const QString& user, const CharacterData& c, const QString& fileName = {})
    {
        QDir().mkpath(Folder(user));
        const QString name = fileName.isEmpty() ? c.id.toString(QUuid::Id128) + ".xml" : fileName;
        ASSERT_TRUE(SerialisationManager::Save(Folder(user) + "/" + name, c));
    }
    // Doesn't create the folder, so a sheet has to be written or the profile loaded first. The
    // matching base name is what ties the picture to its sheet.
    void WritePicture(const QString& user, const QUuid& id)
    {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(Folder(user) + "/" + id.toString(QUuid::Id128) + ".png"));
    }
    // Selecting is also what starts the load of the profile's sheets.
    void Select(const QString& user) { users->SelectUser(Profile(user)); }
};

TEST_F(StoreCharacterTest, SheetsLoadOneFilePerFrameBehindTheOverlay)
{
    for (const char* name : {"Ann", "Ben", "Cat"}) {
        const auto c = Sheet(name);
        WriteSheet("Alice", c);
        WritePicture("Alice", c.id);
    }
    WriteSheet("Alice", Sheet("Shouting"), "SHOUT.XML");
    int raised = 0;
    std::vector<bool> overlay;
    auto sub = CharacterManager::OnCharactersAvailableUpdated.Subscribe([&] { ++raised; });
    // The hook has to run the work it is given, since the load begins inside it. The call that
    // hides the overlay may bring none.
    HookGuard overlayHook(CharacterManager::LoadingOverlay, [&](bool shown, std::function<void()> work) {
                                       overlay.push_back(shown);
                                       if (work)
                                           work();
                                   });
    Select("Alice");
    EXPECT_EQ(characters->GetAvailableCharacters().size(), 1u) << "the first sheet is read at once";
    Step();
    Step();
    // The first sheet is read during the selection and the next two follow in these steps, but the
    // event waits until the load has finished.
    EXPECT_EQ(raised, 0);
    Step();
    // Four files lie in the folder and three count, since the extension is matched by case.
    EXPECT_EQ(characters->GetAvailableCharacters().size(), 3u) << "a sheet whose extension is in capitals is not read";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
}

TEST_F(StoreCharacterTest, AnEmptyFolderHidesTheOverlayAtOnce)
{
    int raised = 0;
    std::vector<bool> overlay;
    auto sub = CharacterManager::OnCharactersAvailableUpdated.Subscribe([&] { ++raised; });
    HookGuard overlayHook(CharacterManager::LoadingOverlay, [&](bool shown, std::function<void()> work) {
                                       overlay.push_back(shown);
                                       if (work)
                                           work();
                                   });
    Select("Alice");
    // With nothing to read the load ends inside the selection, so no step is needed before the
    // event.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    // The profile had no such folder before: selecting it creates one.
    EXPECT_TRUE(QFileInfo(Folder()).isDir());
}

TEST_F(StoreCharacterTest, AnUnreadableSheetAmongGoodOnesIsNamedAndLeftAlone)
{
    const auto good = Sheet("Good");
    WriteSheet("Alice", good);
    const auto twin = [&] {
        auto c = Sheet("Twin");
        c.id = good.id;
        return c;
    }();
    // The name sorts after the sheet called by its random id, so in name order the good one is
    // read first and the twin is the duplicate.
    WriteSheet("Alice", twin, "ffffffffffffffffffffffffffffffff.xml");
    // This name sorts first, so the load meets the broken sheet at the start and has to carry on
    // past it.
    QFile broken(Folder() + "/00000000000000000000000000000000.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<Character><name>cut");
    broken.close();
    Select("Alice");
    Step(5);
    ASSERT_EQ(characters->GetAvailableCharacters().size(), 1u);
    EXPECT_EQ(characters->FindCharacterFromId(good.id)->name, "Good") << "the first of two sheets with one id is kept";
    // Only the broken file is listed. The duplicate could be read and is left out without being
    // named.
    EXPECT_EQ(characters->UnreadableCharacters(), QStringList{"00000000000000000000000000000000.xml"});
    EXPECT_EQ(characters->LoadResult().key, "ER_character_unreadable");
    // Loading again by hand reports the same problem; the result isn't reset by a repeat.
    EXPECT_EQ(characters->UpdateAvailableCharacters().key, "ER_character_unreadable");
    QFile check(broken.fileName());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // The cut text must still be there, so that its owner can rescue it.
    EXPECT_EQ(check.readAll(), "<Character><name>cut");
}

// A sheet without an id must not get a new one on every load: a save would then write a
// second sheet beside it.
TEST_F(StoreCharacterTest, ASheetWithoutIdGetsOneOnceAndKeepsItsPicture)
{
    // Removes the id from a sheet already on disk. The file is closed and opened again with
    // Truncate because the new text is shorter, and old bytes would otherwise stay at the end.
    const auto stripId = [&](const QString& fileName) {
        QFile f(Folder() + "/" + fileName);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        text.remove(QRegularExpression("<id>[^<]*</id>"));
        ASSERT_FALSE(text.contains("<id>"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    };
    const auto named = Sheet("Hero");
    // This file name is no id, so a new id has to be made. The sheet written below is named by its
    // id, which can be taken back from the name.
    WriteSheet("Alice", named, "hero.xml");
    stripId("hero.xml");
    QImage picture(3, 3, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(Folder() + "/hero.png"));
    const auto byId = Sheet("Sidekick");
    WriteSheet("Alice", byId);
    stripId(byId.id.toString(QUuid::Id128) + ".xml");

    std::map<QString, QUuid> first;
    // The first load sets the ids and the other two must find the same ones. Closing the profile
    // each time makes the next selection read the files again.
    for (int load = 0; load < 3; ++load) {
        Select("Alice");
        Step(4);
        ASSERT_EQ(characters->GetAvailableCharacters().size(), 2u) << "load " << load;
        for (const auto& [id, sheet] : characters->GetAvailableCharacters()) {
            EXPECT_FALSE(id.isNull());
            if (load == 0)
                first[sheet->name] = id;
            EXPECT_EQ(first[sheet->name], id) << sheet->name.toStdString() << " is the same sheet on every load";
        }
        users->CloseActiveUser();
    }
    EXPECT_EQ(first["Sidekick"], byId.id) << "a sheet named by its id keeps that id";
    const QUuid hero = first["Hero"];
    QStringList expected{byId.id.toString(QUuid::Id128) + ".xml", hero.toString(QUuid::Id128) + ".png",
                         hero.toString(QUuid::Id128) + ".xml"};
    // The new id is random, so the order of the three names is known only after sorting.
    expected.sort();
    // The old names hero.xml and hero.png must be gone, or the next load would find the sheet
    // twice.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files, QDir::Name), expected)
        << "written back at once under its id, picture included";

    Select("Alice");
    Step(4);
    EXPECT_FALSE(characters->GetProfilePic(hero).isNull());
    auto edited = *characters->FindCharacterFromId(hero);
    edited.age = "30";
    ASSERT_TRUE(characters->SaveCharacter(hero, edited));
    EXPECT_EQ(QDir(Folder()).entryList({"*.xml"}, QDir::Files).size(), 2) << "a save never duplicates the sheet";
}

TEST_F(StoreCharacterTest, CreateSaveRenameWithPictures)
{
    Select("Alice");
    Step(2);
    auto ann = Sheet("Ann");
    int added = 0, updated = 0;
    // Adding is announced by the manager object, while the change of the list is a static event
    // shared by all managers.
    auto a = characters->OnCharacteradded.Subscribe([&](const CharacterData&) { ++added; });
    auto u = CharacterManager::OnCharactersAvailableUpdated.Subscribe([&] { ++updated; });
    ASSERT_TRUE(characters->AddNewAvailableCharacter(ann));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(updated, 1);
    const QString sheet = Folder() + "/" + ann.id.toString(QUuid::Id128) + ".xml";
    EXPECT_TRUE(QFileInfo(sheet).isFile());
    ASSERT_TRUE(characters->FindCharacterFromId(ann.id));

    QImage picture(8, 6, QImage::Format_ARGB32);
    // An alpha of 40 is mostly transparent, so the pixel comparison below also shows that
    // transparency survives the file.
    picture.fill(QColor(10, 20, 30, 40));
    ASSERT_TRUE(characters->SaveProfilePic(ann.id, picture));
    const QImage back = characters->GetProfilePic(ann.id);
    ASSERT_EQ(back.size(), picture.size());
    EXPECT_EQ(back.pixel(3, 3), picture.pixel(3, 3));
    // An unknown id gives a null image, not an error.
    EXPECT_TRUE(characters->GetProfilePic(QUuid::createUuid()).isNull());

    updated = 0;
    auto older = ann;
    ann.age = "12";
    ASSERT_TRUE(characters->SaveCharacter(older.id, ann));
    // The lists show names, so a changed age is saved without making them rebuild.
    EXPECT_EQ(updated, 0) << "another field than the name raises nothing";
    ann.name = "Annie";
    ASSERT_TRUE(characters->SaveCharacter(ann.id, ann));
    EXPECT_EQ(updated, 1) << "a new name reaches the speaker lists";
    CharacterData stored;
    ASSERT_TRUE(SerialisationManager::Load(sheet, stored));
    EXPECT_EQ(stored.name, "Annie");
    EXPECT_EQ(stored.age, "12");
    // The new name didn't create a second file, because files are called after the id and not
    // after the name.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 2) << "one sheet and one picture";
    EXPECT_FALSE(characters->SaveCharacter(QUuid::createUuid(), ann)) << "an unknown id saves nothing";
}

TEST_F(StoreCharacterTest, SwitchingProfilesReloadsTheSheets)
{
    const auto ann = Sheet("Ann");
    const auto bob = Sheet("Bobby");
    WriteSheet("Alice", ann);
    WriteSheet("Bob", bob);
    Select("Alice");
    Step(3);
    ASSERT_TRUE(characters->FindCharacterFromId(ann.id));
    Select("Bob"); // a direct switch, without closing Alice first
    Step(3);
    // Looked up in the list itself: Alice's sheet must be gone, not merely joined by Bob's.
    EXPECT_FALSE(characters->GetAvailableCharacters().count(ann.id));
    EXPECT_TRUE(characters->FindCharacterFromId(bob.id));
    users->CloseActiveUser();
    EXPECT_TRUE(characters->GetAvailableCharacters().empty());
}

TEST_F(StoreCharacterTest, PhoneLayoutLoadsTheDefaultProfilesSheets)
{
    const auto ann = Sheet("Ann");
    // The Default profile is written by hand so that it exists before the managers look for it.
    QDir().mkpath(UsersPath() + "/Default");
    ASSERT_TRUE(SerialisationManager::Save(UsersPath() + "/Default/Default.xml", Profile("Default")));
    WriteSheet("Default", ann);
    // The managers from the setup have to go before Connect builds the phone set.
    characters.reset();
    projects.reset();
    users.reset();
    Connect(true);
    // No profile is selected here; connecting in the phone layout does that by itself.
    Step(3);
    EXPECT_TRUE(characters->FindCharacterFromId(ann.id));
}

TEST_F(StoreCharacterTest, DeletingAProfileRemovesItsSheetsAndPictures)
{
    Select("Alice");
    Step(2);
    auto ann = Sheet("Ann");
    ASSERT_TRUE(characters->AddNewAvailableCharacter(ann));
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(characters->SaveProfilePic(ann.id, picture));
    ASSERT_TRUE(users->DeleteUser(Profile("Alice")));
    // The profile is active while it is deleted, so both its folder and the sheets in memory have
    // to go.
    EXPECT_FALSE(QFileInfo::exists(Folder()));
    EXPECT_TRUE(characters->GetAvailableCharacters().empty());
}

TEST_F(StoreCharacterTest, ConvertingCharactersTwiceAddsEachPictureOnce)
{
    Select("Alice");
    Step(2);
    ASSERT_TRUE(projects->CreateNewProject("Comic", Serialization::ProjectData::Format::MEME));
    ASSERT_TRUE(projects->NewShortProject());
    auto ann = Sheet("Ann");
    // The name holds a path step and the last one a question mark, so neither can be used in a
    // file name as it is.
    auto sly = Sheet("../Sly");
    auto ghost = Sheet("Ghost"); // no picture
    auto who = Sheet("Who?");
    for (auto* c : {&ann, &sly, &ghost, &who})
        ASSERT_TRUE(characters->AddNewAvailableCharacter(*c));
    // Written to disk directly, past the manager. Ghost gets none and must be skipped.
    WritePicture("Alice", ann.id);
    WritePicture("Alice", sly.id);
    WritePicture("Alice", who.id);
    projects->AddCharacterToActiveProject(QUuid::createUuid()); // not in the store: skipped

    QStringList added;
    // Does the part of the asset import that matters here: it saves the picture at the given path,
    // so that the second round finds the name taken.
    HookGuard addAsset(Navigation::ProjectManager::AddNewLocalAsset,
                       [&](const Serialization::AssetSourceData& asset, const QImage& picture) {
                           added << QFileInfo(asset.sourceAdress).fileName();
                           QDir().mkpath(QFileInfo(asset.sourceAdress).absolutePath());
                           return picture.save(asset.sourceAdress) ? Result::Ok() : Result::Fail("TO_save_failed");
                       });
    int done = 0;
    // The second round finds all three files and adds nothing, yet still has to report that it is
    // done.
    for (int round = 0; round < 2; ++round) {
        projects->ConvertCharactersToAssets([&] { ++done; });
        Step(8);
    }
    EXPECT_EQ(done, 2);
    // Names are free text: made safe in the file name, never a reason to skip the picture.
    EXPECT_EQ(added, (QStringList{"AnnCharacter_0.png", "_SlyCharacter_1.png", "Who_Character_2.png"}))
        << "a taken file name is not copied again";
    const QString assets = projects->ActiveProjectPath() + "/LocalAssets";
    // Same files in name order, where the underscore sorts after capital letters.
    EXPECT_EQ(QDir(assets).entryList(QDir::Files, QDir::Name),
              (QStringList{"AnnCharacter_0.png", "Who_Character_2.png", "_SlyCharacter_1.png"}));
    EXPECT_FALSE(QFileInfo::exists(UsersPath() + "/Alice/Projects/Sly"));
}

TEST_F(StoreCharacterTest, ClosingTheProfileDuringTheLoadHidesTheOverlay)
{
    for (const char* name : {"Ann", "Ben", "Cat"})
        WriteSheet("Alice", Sheet(name));
    std::vector<bool> overlay;
    HookGuard overlayHook(CharacterManager::LoadingOverlay, [&](bool shown, std::function<void()> work) {
                                       overlay.push_back(shown);
                                       if (work)
                                           work();
                                   });
    Select("Alice");
    // One more sheet is read here and the third is still waiting when the profile closes.
    Step();
    users->CloseActiveUser();
    Step(5);
    // The overlay is hidden exactly once, although the load never came to its normal end.
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    EXPECT_TRUE(characters->GetAvailableCharacters().empty()) << "the stopped load added nothing more";
}

TEST_F(StoreCharacterTest, ALoadOvertakenByANewerProfileDoesNotRun)
{
    const auto ann = Sheet("Ann");
    const auto bobby = Sheet("Bobby");
    WriteSheet("Alice", ann);
    WriteSheet("Bob", bobby);
    std::vector<std::function<void()>> pending;
    // Keeps the work instead of running it, so the test can start the loads in the wrong order.
    // Calls that hide the overlay are ignored.
    HookGuard overlayHook(CharacterManager::LoadingOverlay, [&](bool shown, std::function<void()> work) {
                                       if (shown)
                                           pending.push_back(std::move(work));
                                   });
    Select("Alice");
    Select("Bob");
    ASSERT_EQ(pending.size(), 2u);
    // Bob's load runs to its end first. When Alice's finally starts, her profile is no longer
    // active, and it must not put her sheets among his.
    pending[1]();
    Step(3);
    pending[0](); // the overlay gets round to Alice's load late
    Step(3);
    EXPECT_TRUE(characters->FindCharacterFromId(bobby.id));
    EXPECT_FALSE(characters->GetAvailableCharacters().count(ann.id));
}
