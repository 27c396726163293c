#include "AssetFixture.h"

#include "assets/FileImportManager.h"
#include "core/GameManager.h"
#include "core/serialization/SerialisationManager.h"
#include "platform/ScriptedFilePicker.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Navigation::AssetManager;
using Serialization::AssetSourceData;
using Serialization::SerialisationManager;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

TEST_F(AssetStoreTest, OpeningAProjectWithoutIndexWritesAnEmptyOneThenAnnounces)
{
    std::vector<QString> events;
    auto updated = AssetManager::OnLocalAssetUpdated.Subscribe([&] { events.push_back("updated"); });
    auto initialised = AssetManager::OnProjectInitialized.Subscribe([&] { events.push_back("initialised"); });
    projects->CloseActiveProject();
    ASSERT_TRUE(QDir(LocalPath()).removeRecursively());
    ASSERT_TRUE(projects->OpenProject(project));
    EXPECT_TRUE(QFileInfo(IndexPath()).isFile()) << "the folder and an empty index are made at once";
    AssetManager::AssetDictionary read;
    ASSERT_TRUE(SerialisationManager::LoadBinary(IndexPath(), read));
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(events, (std::vector<QString>{"updated", "initialised"}));
}

TEST_F(AssetStoreTest, SlotsFollowTheLimit)
{
    const QImage picture(4, 4, QImage::Format_ARGB32);
    struct Case {
        int limit;
        int entries;
        int free;
    } cases[] = {{20, 0, 20}, {20, 19, 1}, {20, 20, 0}, {20, 25, 0}, {-1, 0, -1}, {-1, 30, -1}, {0, 0, 0}};
    for (const Case& c : cases) {
        store->maxLocalAsset = c.limit;
        while (store->LocalAssetsDictionary().Count() > c.entries)
            ASSERT_TRUE(store->RemoveLocalAsset(store->LocalAssetsDictionary().begin()->first));
        while (store->LocalAssetsDictionary().Count() < c.entries) {
            AssetSourceData record;
            record.sourceAdress = QStringLiteral("p%1.png").arg(store->LocalAssetsDictionary().Count());
            ASSERT_TRUE(store->AddNewLocalAsset(record, picture));
        }
        EXPECT_EQ(store->Slots(), c.free) << c.limit << " / " << c.entries;
    }
}

TEST_F(AssetStoreTest, ImportsNameDecodeAndSkipWhatIsNoPicture)
{
    const QString png = WritePicture(QStringLiteral("photo.png"), {4000, 3000}, "PNG");
    const QString jpeg = WritePicture(QStringLiteral("photo.jpg"), {300, 200}, "JPG");
    const QString jpeg2 = WritePicture(QStringLiteral("photo.jpeg"), {30, 20}, "JPG");
    const QString text = WriteBytes(QStringLiteral("notes.png"), "this is no picture");
    std::vector<QUuid> added;
    const Task import = store->AddLocalAssetsAsync(QStringList{png, jpeg, text, jpeg2},
                                                   [&](const std::vector<QUuid>& ids) { added = ids; });
    EXPECT_TRUE(store->IsAddingAssets());
    RunToEnd(import);
    EXPECT_FALSE(store->IsAddingAssets());
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 3);
    EXPECT_EQ(Files(LocalPath()), (QStringList{"LocalAssets.bin", "photo(1)(2).png", "photo(1).png", "photo.png"}))
        << "the text file made no picture file";
    const QString names[] = {"photo.png", "photo(1).png", "photo(1)(2).png"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(store->FindLocalAsset(added[i])->sourceAdress, names[i]);
    EXPECT_EQ(QImage(LocalPath() + "/photo.png").size(), QSize(1182, 887)) << "downscaled to about the limit";
    EXPECT_EQ(QImage(LocalPath() + "/photo(1).png").size(), QSize(300, 200));
    EXPECT_EQ(ToastKeys(), (std::vector<QString>{"TO_images", "TO_picture_unreadable"}));
    EXPECT_TRUE(toasts[1].second) << "the failure is an alert";
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.front(), 0.0);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    AssetManager::AssetDictionary written;
    ASSERT_TRUE(SerialisationManager::LoadBinary(IndexPath(), written));
    EXPECT_EQ(written.Count(), 3) << "the index is written at the end of the import";
}

TEST_F(AssetStoreTest, AFileThatIsNoPictureMakesNothingAndTellsTheUser)
{
    const QString text = WriteBytes(QStringLiteral("holiday.jpg"), QByteArray("\xFF\xD8\xFF", 3) + "garbage");
    RunToEnd(store->AddLocalAssetsAsync(QStringList{text}));
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 0);
    EXPECT_EQ(Files(LocalPath()), QStringList{"LocalAssets.bin"});
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_picture_unreadable"}) << "no success toast for a failure";
}

TEST_F(AssetStoreTest, ASecondImportWhileOneRunsIsDropped)
{
    const QString a = WritePicture(QStringLiteral("a.png"), {10, 10});
    const QString b = WritePicture(QStringLiteral("b.png"), {10, 10});
    bool secondDone = false;
    const Task first = store->AddLocalAssetsAsync(QStringList{a, a});
    const Task second = store->AddLocalAssetsAsync(QStringList{b}, [&](const std::vector<QUuid>&) { secondDone = true; });
    RunToEnd(first);
    RunToEnd(second);
    EXPECT_FALSE(secondDone);
    EXPECT_EQ(Files(LocalPath()), (QStringList{"LocalAssets.bin", "a(1).png", "a.png"}));
}

TEST_F(AssetStoreTest, ThePickerImportRespectsSlotsAndCancels)
{
    Platform::ScriptedFilePicker picker;
    const QString a = WritePicture(QStringLiteral("cat.png"), {64, 48});
    std::vector<QUuid> added;
    bool called = false;
    auto done = [&](const std::vector<QUuid>& ids) {
        called = true;
        added = ids;
    };

    store->ImportNewLocalAsset(done);
    picker.Cancel();
    Step(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(overlay.empty()) << "a cancel does nothing";

    store->ImportNewLocalAsset(done);
    picker.Choose(a);
    for (int i = 0; i < 20 && !called; ++i)
        Step();
    ASSERT_TRUE(called);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(store->FindLocalAsset(added[0])->sourceAdress, "cat.png");
    EXPECT_EQ(overlay, (std::vector<bool>{true, false})) << "behind the overlay, hidden at the end";
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_image"});

    store->maxLocalAsset = 1;
    called = false;
    store->ImportNewLocalAsset(done);
    picker.Choose(a);
    Step(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(ToastKeys().back(), "TO_too_many_images");
    EXPECT_TRUE(toasts.back().second);
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 1);
}

TEST_F(AssetStoreTest, RemovingDeletesTheFileRewritesTheIndexAndAnnounces)
{
    AssetSourceData record;
    record.sourceAdress = QStringLiteral("drawn.png");
    ASSERT_TRUE(store->AddNewLocalAsset(record, QImage(8, 8, QImage::Format_ARGB32)));
    ASSERT_FALSE(record.id.isNull()) << "the caller learns the new id";
    ASSERT_TRUE(QFileInfo::exists(LocalPath() + "/drawn.png"));
    ASSERT_TRUE(store->SaveLocalAssets());
    std::vector<QString> events;
    auto removed = AssetManager::OnAssetRemoved.Subscribe([&] { events.push_back("removed"); });
    auto updated = AssetManager::OnLocalAssetUpdated.Subscribe([&] { events.push_back("updated"); });

    ASSERT_TRUE(store->RemoveLocalAsset(record.id));
    EXPECT_FALSE(QFileInfo::exists(LocalPath() + "/drawn.png"));
    AssetManager::AssetDictionary written;
    ASSERT_TRUE(SerialisationManager::LoadBinary(IndexPath(), written));
    EXPECT_EQ(written.Count(), 0);
    EXPECT_EQ(events, (std::vector<QString>{"removed", "updated"}));
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_image_deletion"});

    LogCapture log;
    events.clear();
    EXPECT_FALSE(store->RemoveLocalAsset(record.id));
    EXPECT_TRUE(log.Contains("Asset not founded"));
    EXPECT_TRUE(events.empty());
}

TEST_F(AssetStoreTest, HostileAddressesInAnIndexTouchNoFile)
{
    // A file beside the project's pictures that a crafted index names.
    const QString victim = projects->ActiveProjectPath() + "/project.xml";
    const QByteArray before = Bytes(victim);
    ASSERT_FALSE(before.isEmpty());
    AssetManager::AssetDictionary crafted;
    const QString addresses[] = {"../project.xml", victim, "", "..", "/etc/passwd"};
    for (const QString& address : addresses) {
        auto entry = std::make_shared<AssetSourceData>();
        entry->id = QUuid::createUuid();
        entry->sourceAdress = address;
        crafted.Add(entry->id, entry);
    }
    const QString index = IndexPath();
    projects->CloseActiveProject();
    ASSERT_TRUE(SerialisationManager::SaveBinary(index, crafted));
    ASSERT_TRUE(projects->OpenProject(project));
    ASSERT_EQ(store->LocalAssetsDictionary().Count(), 5);
    const std::vector<QUuid> ids = store->LocalAssetsDictionary().Keys();
    for (const QUuid& id : ids) {
        QImage texture;
        EXPECT_FALSE(store->GetLocalAssetTexture(id, texture));
        EXPECT_EQ(texture.size(), QSize(128, 128)) << "a blank picture to draw";
        EXPECT_FALSE(store->ChangeLocalAssetTexture(id, QImage(2, 2, QImage::Format_ARGB32)));
        EXPECT_FALSE(store->RemoveLocalAsset(id));
    }
    EXPECT_EQ(Bytes(victim), before);
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 0) << "the entries go, the files stay";
    AssetSourceData record;
    record.sourceAdress = QStringLiteral("../project.xml");
    EXPECT_FALSE(store->AddNewLocalAsset(record, QImage(2, 2, QImage::Format_ARGB32)));
    QString stored;
    EXPECT_FALSE(store->AddAssetFile(WritePicture("x.png", {4, 4}), QStringLiteral("../project.xml"), stored));
    EXPECT_EQ(Bytes(victim), before);
}

TEST_F(AssetStoreTest, AnUnreadableIndexIsMovedAsideAndNeverOverwritten)
{
    static const char bad[] = "\x00\x01\x00\x00\x00\xff\xff\xff\xff broken index";
    const QByteArray garbage(bad, sizeof bad - 1);
    const QString index = IndexPath();
    projects->CloseActiveProject();
    {
        QFile file(index);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
    }
    bool initialised = false;
    auto sub = AssetManager::OnProjectInitialized.Subscribe([&] { initialised = true; });
    ASSERT_TRUE(projects->OpenProject(project));
    EXPECT_TRUE(initialised) << "the project opens all the same";
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 0);
    EXPECT_EQ(Bytes(IndexPath() + ".unreadable"), garbage);
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_assets_unreadable"});
    EXPECT_TRUE(toasts[0].second);
    ASSERT_TRUE(store->SaveLocalAssets());
    EXPECT_EQ(Bytes(IndexPath() + ".unreadable"), garbage);

    // A second bad index does not replace the first one set aside.
    projects->CloseActiveProject();
    {
        QFile file(index);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("second");
    }
    ASSERT_TRUE(projects->OpenProject(project));
    EXPECT_EQ(Bytes(IndexPath() + ".unreadable"), garbage);
    EXPECT_EQ(Bytes(IndexPath() + ".unreadable.1"), "second");
}

TEST_F(AssetStoreTest, IndexRoundTripKeepsEveryField)
{
    auto withBubble = std::make_shared<Serialization::BubbleSourceData>();
    withBubble->fields.emplace();
    auto area = std::make_shared<Serialization::TextArea>();
    area->width = 60.5f;
    area->height = 30;
    area->posX = 20;
    area->posY = 12.25f;
    withBubble->fields->push_back(area);
    auto noFields = std::make_shared<Serialization::BubbleSourceData>();
    struct Case {
        const char* label;
        QString name;
        QString title;
        QString author;
        QString arklink;
        bool lorvane;
        std::shared_ptr<Serialization::BubbleSourceData> bubble;
    } cases[] = {
        {"device picture", "photo.png", "", "", "", false, nullptr},
        {"corpus bubble", "BULLE_1.png", "Bubble", "VEXO", "", false, withBubble},
        {"bubble without boxes", "VIRGULE.png", "", "", "", false, noFields},
        {"online picture", "ark.png", "Gargantua", "Rabelais", "ark:/12148/btv1b", true, nullptr},
        {"non-ASCII", "été.png", "Crème brûlée", "Zoë", "", false, nullptr},
    };
    std::vector<QUuid> ids;
    for (const Case& c : cases) {
        AssetSourceData record;
        record.sourceAdress = c.name;
        record.title = c.title;
        record.author = c.author;
        record.arklink = c.arklink;
        record.isLorvane = c.lorvane;
        record.bubbleData = c.bubble;
        ASSERT_TRUE(store->AddNewLocalAsset(record, QImage(3, 3, QImage::Format_ARGB32))) << c.label;
        ids.push_back(record.id);
    }
    projects->CloseActiveProject(); // saves the index
    EXPECT_EQ(store->Slots(), 20 - 5) << "a closed project's entries still count";
    store.reset();
    MakeStore();
    ASSERT_TRUE(projects->OpenProject(project));
    ASSERT_EQ(store->LocalAssetsDictionary().Count(), 5);
    size_t i = 0;
    for (const auto& [id, record] : store->LocalAssetsDictionary()) {
        const Case& c = cases[i];
        EXPECT_EQ(id, ids[i]) << c.label << ": order kept";
        EXPECT_EQ(record->id, id);
        EXPECT_EQ(record->sourceAdress, c.name) << c.label;
        EXPECT_EQ(record->title, c.title) << c.label;
        EXPECT_EQ(record->author, c.author) << c.label;
        EXPECT_EQ(record->arklink, c.arklink) << c.label;
        EXPECT_EQ(record->isLorvane, c.lorvane) << c.label;
        EXPECT_EQ(bool(record->bubbleData), bool(c.bubble)) << c.label;
        if (c.bubble) {
            EXPECT_EQ(bool(record->bubbleData->fields), bool(c.bubble->fields)) << c.label;
            if (c.bubble->fields) {
                ASSERT_EQ(record->bubbleData->fields->size(), 1u);
                EXPECT_FLOAT_EQ(record->bubbleData->fields->front()->width, 60.5f);
                EXPECT_FLOAT_EQ(record->bubbleData->fields->front()->posY, 12.25f);
            }
        }
        EXPECT_FALSE(record->CachedSprite()) << "pictures load only when asked";
        ++i;
    }
}

TEST_F(AssetStoreTest, TexturesLoadOnDemandAndCloseFreesThem)
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    AssetSourceData record;
    record.sourceAdress = QStringLiteral("six.png");
    ASSERT_TRUE(store->AddNewLocalAsset(record, picture));
    store->ClearLocalAssetMemory();
    QImage texture;
    ASSERT_TRUE(store->GetLocalAssetTexture(record.id, texture));
    EXPECT_EQ(texture.size(), QSize(6, 4));
    EXPECT_EQ(texture.pixel(0, 0), qRgba(10, 20, 30, 255));
    EXPECT_TRUE(store->FindLocalAsset(record.id)->CachedSprite());

    QImage changed(6, 4, QImage::Format_ARGB32);
    changed.fill(qRgba(200, 0, 0, 255));
    int updates = 0;
    auto sub = AssetManager::OnLocalAssetUpdated.Subscribe([&] { ++updates; });
    ASSERT_TRUE(store->ChangeLocalAssetTexture(record.id, changed));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(QImage(LocalPath() + "/six.png").pixel(0, 0), qRgba(200, 0, 0, 255));

    projects->CloseActiveProject();
    EXPECT_FALSE(store->FindLocalAsset(record.id)->CachedSprite()) << "closing frees the pictures";
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 1) << "the entries stay until the next project";

    QImage none;
    LogCapture log;
    EXPECT_FALSE(store->GetLocalAssetTexture(QUuid::createUuid(), none));
    EXPECT_TRUE(log.Contains("texture not founded"));
}

TEST_F(AssetStoreTest, CorpusCopyTakesCreditsAndBubbleBoxes)
{
    const QString corpus = WritePicture(QStringLiteral("BULLE_round.png"), {50, 40});
    std::vector<QStringList> rows = {
        {corpus, "Author", "Title", "", ""},
        {corpus, "Library", "Old map", "ark:/1/2", QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {corpus, "too", "short"},
    };
    bool called = false;
    RunToEnd(store->AddLocalAssetsAsync(rows, [&] { called = true; }));
    EXPECT_TRUE(called);
    ASSERT_EQ(store->LocalAssetsDictionary().Count(), 2) << "the short row is skipped";
    auto it = store->LocalAssetsDictionary().begin();
    EXPECT_EQ(it->second->author, "Author");
    EXPECT_EQ(it->second->sourceAdress, "BULLE_round.png");
    EXPECT_FALSE(it->second->isLorvane);
    ++it;
    EXPECT_EQ(it->second->title, "Old map");
    EXPECT_TRUE(it->second->isLorvane);
    EXPECT_EQ(it->second->arklink, "ark:/1/2");
    EXPECT_EQ(it->second->sourceAdress, "BULLE_round(1).png");
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_images"});

    toasts.clear();
    RunToEnd(store->AddLocalAssetsAsync(std::vector<QStringList>{{corpus, "", "", "", ""}}, {}));
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_image"});
}

// Handlers may change the store while it announces a change: nothing walks it meanwhile.
TEST_F(AssetStoreTest, HandlersMayChangeTheStoreWhileItAnnounces)
{
    const QImage picture(2, 2, QImage::Format_ARGB32);
    for (int i = 0; i < 3; ++i) {
        AssetSourceData record;
        record.sourceAdress = QStringLiteral("p%1.png").arg(i);
        ASSERT_TRUE(store->AddNewLocalAsset(record, picture));
    }
    auto sub = AssetManager::OnAssetRemoved.Subscribe([&] {
        if (!store->LocalAssetsDictionary().IsEmpty())
            store->RemoveLocalAsset(store->LocalAssetsDictionary().begin()->first);
    });
    ASSERT_TRUE(store->RemoveLocalAsset(store->LocalAssetsDictionary().begin()->first));
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 0);
    EXPECT_TRUE(Files(LocalPath()) == QStringList{"LocalAssets.bin"});
}

TEST_F(AssetStoreTest, NamingRuleCountsOnFromThePreviousName)
{
    const QString source = WritePicture(QStringLiteral("photo.jpg"), {8, 8}, "JPG");
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        QString stored;
        ASSERT_TRUE(store->AddAssetFile(source, AssetManager::FreeFileName(LocalPath(), source), stored));
        names << stored;
    }
    EXPECT_EQ(names, (QStringList{"photo.png", "photo(1).png", "photo(1)(2).png", "photo(1)(2)(3).png"}));
    EXPECT_EQ(AssetManager::FreeFileName(LocalPath(), "/some/where/a.b.jpeg"), "a.b.png");
    EXPECT_EQ(AssetManager::FreeFileName(LocalPath(), "/some/where/.jpg"), "picture.png");
}

TEST_F(AssetStoreTest, TheProjectStoreWiresIntoTheProjectSave)
{
    AssetSourceData record;
    record.sourceAdress = QStringLiteral("kept.png");
    ASSERT_TRUE(store->AddNewLocalAsset(record, QImage(2, 2, QImage::Format_ARGB32)));
    ASSERT_TRUE(projects->SaveActiveProject());
    AssetManager::AssetDictionary written;
    ASSERT_TRUE(SerialisationManager::LoadBinary(IndexPath(), written));
    EXPECT_TRUE(written.ContainsKey(record.id));

    // Character pictures arrive with an absolute path in the folder: stored by bare name.
    AssetSourceData character;
    character.sourceAdress = LocalPath() + "/AliceCharacter_0.png";
    ASSERT_TRUE(Navigation::ProjectManager::AddNewLocalAsset(character, QImage(2, 2, QImage::Format_ARGB32)));
    bool found = false;
    for (const auto& [id, entry] : store->LocalAssetsDictionary())
        found = found || entry->sourceAdress == "AliceCharacter_0.png";
    EXPECT_TRUE(found);
}

// Stored pictures keep what the drawing editor relies on: alpha, and the colour of fully
// transparent pixels; opaque pictures come back opaque.
TEST_F(AssetStoreTest, StoredPicturesKeepTransparencyAndItsColours)
{
    QImage cutout(3, 1, QImage::Format_ARGB32);
    cutout.setPixel(0, 0, qRgba(200, 10, 20, 0));
    cutout.setPixel(1, 0, qRgba(5, 6, 7, 90));
    cutout.setPixel(2, 0, qRgba(1, 2, 3, 255));
    QImage opaque(2, 2, QImage::Format_ARGB32);
    opaque.fill(qRgba(70, 80, 90, 255));
    for (const QImage& picture : {cutout, opaque}) {
        AssetSourceData record;
        record.sourceAdress = QStringLiteral("cut%1.png").arg(picture.width());
        ASSERT_TRUE(store->AddNewLocalAsset(record, picture));
        store->ClearLocalAssetMemory();
        QImage back;
        ASSERT_TRUE(store->GetLocalAssetTexture(record.id, back));
        ASSERT_EQ(back.size(), picture.size());
        EXPECT_EQ(back.format(), QImage::Format_ARGB32);
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(back.pixel(x, 0), picture.pixel(x, 0)) << record.sourceAdress.toStdString() << " pixel " << x;
    }
}

TEST_F(AssetStoreTest, GlobalIndexAtStart)
{
    const QString global = DataPath() + "/VEXOProjects/GlobalAssets";
    const QString index = global + "/GlobalAssets.bin";
    store.reset(); // writes an empty global index
    ASSERT_TRUE(QFileInfo(index).isFile());

    // An unreadable index is set aside; the store starts empty and says so.
    {
        QFile file(index);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not an object graph");
    }
    toasts.clear();
    MakeStore();
    EXPECT_EQ(store->GlobalAssetsDictionary().Count(), 0);
    EXPECT_EQ(Bytes(index + ".unreadable"), "not an object graph");
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_assets_unreadable"});

    // Older data: loose files go; the corpus folders rebuild the index (CorpusTest).
    store.reset();
    QFile leftover(global + "/OldCorpus.png");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    GameManager game;
    game.globalAssetUpgrade = true;
    MakeStore();
    EXPECT_FALSE(QFileInfo::exists(global + "/OldCorpus.png"));
    EXPECT_FALSE(QFileInfo::exists(index + ".unreadable"));
    EXPECT_TRUE(QFileInfo(global).isDir());
    store.reset();
}
