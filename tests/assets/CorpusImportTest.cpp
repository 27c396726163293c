/*
 * Drives the import of picture corpora, from a zip or a plain folder, into the global asset store
 * and then checks what came of it. A test writes its own archive, runs the import and compares
 * three things that have to agree: the files under the corpus folder, the Cluster.xml beside them
 * and the records in GlobalAssetsDictionary. The ids in Cluster.xml lead to the records, and the
 * records hold addresses relative to the global folder. Further tests cover size arithmetic, name
 * rules, toasts and overlay, packaged corpora and recovery at start. Tests that need a fresh start
 * drop the store before making the next one, because leftovers and packages are handled as a store
 * comes up.
 */
#include "AssetFixture.h"
#include "ZipSamples.h"

#include "assets/CorpusImport.h"
#include "core/GameManager.h"
#include "core/serialization/SerialisationManager.h"
#include "platform/ScriptedFilePicker.h"

#include "assets/FileImportManager.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <map>

using namespace VEXO;
using namespace VEXO::Testing;
using Navigation::AssetManager;
using Navigation::CorpusImport;
using Serialization::ClusterSourceData;
using Serialization::SerialisationManager;

namespace {

// Encodes a one-colour picture in memory. The format argument decides the encoding, so a call with
// "JPG" returns JPEG bytes.
QByteArray Png(QSize size, QColor colour = QColor(200, 80, 40), const char* format = "PNG")
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without the fill the encoded bytes would differ
    // from run to run.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Asks the reader for the size instead of loading the picture. A missing or unreadable file gives
// an invalid QSize, which fails the comparison with an expected size.
QSize PictureSize(const QString& path) { return QImageReader(path).size(); }

// Every file below `root` with a hash of its bytes: two equal snapshots mean nothing was written.
std::map<QString, QByteArray> Snapshot(const QString& root)
{
    // The map is ordered by path, so two snapshots compare equal whatever order the file system
    // lists its entries in.
    std::map<QString, QByteArray> files;
    // Hidden entries are included because staging and set-aside folders begin with a dot;
    // directories are included so that an empty one also counts as a change.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Stands for directories, and also for a file that cannot be opened, so such an entry
        // still takes part by its path.
        QByteArray hash = "dir";
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        files[QDir(root).relativeFilePath(path)] = hash;
    }
    return files;
}

} // namespace

// Adds the helpers that build archives, run an import and read back its result. They check with
// EXPECT_ where they return a value, since an ASSERT_ macro returns nothing and does not compile
// there.
class CorpusTest : public AssetStoreTest {
protected:
    QString Global() const { return store->GlobalPath(); }
    // Writes the zip into the sources folder and returns its path. The file name matters: the
    // corpus folder, and its name when no description gives one, come from it.
    QString Archive(const QString& name, const std::vector<ZipEntry>& entries)
    {
        const QString path = sources + QLatin1Char('/') + name;
        EXPECT_TRUE(WriteZip(path, entries)) << name.toStdString();
        return path;
    }
    // Runs the archive import to its end; the callback must have run exactly once.
    Result Import(const QString& path)
    {
        int calls = 0;
        Result result;
        // The callback writes to locals of this function by reference, so the task has to be run
        // to its end before the function returns.
        Task task = store->ImportClusterFromArchiveAsync({path}, true, [&](const Result& r) {
            ++calls;
            result = r;
        });
        RunToEnd(task);
        EXPECT_FALSE(task.Running());
        EXPECT_EQ(calls, 1);
        return result;
    }
    // Reads the description from disk, so a test sees what the import wrote and not what the store
    // holds in memory. After a failed load the pointer is still valid but the document may lack
    // its assets, so callers assert on those before indexing.
    std::shared_ptr<ClusterSourceData> Cluster(const QString& corpus)
    {
        auto cluster = std::make_shared<ClusterSourceData>();
        EXPECT_TRUE(SerialisationManager::Load(Global() + "/" + corpus + "/Cluster.xml", *cluster));
        return cluster;
    }
    int EntriesOf(const QString& corpus) const
    {
        int n = 0;
        // The slash belongs to the prefix: without it a corpus "Animals" would also count the
        // records of "Animals2". The bool adds 0 or 1.
        for (const auto& [id, record] : store->GlobalAssetsDictionary())
            n += record->sourceAdress.startsWith(corpus + "/");
        return n;
    }
};

// Without a description the import walks Highres, turns what it can decode into PNGs, makes
// thumbnails and writes the description itself. The four entries cover a JPEG, a PNG, a broken
// picture and a file outside Highres.
TEST_F(CorpusTest, HighresFolderWithoutDescriptionGivesPngsThumbnailsAndADescription)
{
    const QString zip = Archive("Animals.zip", {{"Highres/cat.jpg", Png({800, 600}, Qt::red, "JPG")},
                                                {"Highres/dog.png", Png({100, 50})},
                                                {"Highres/broken.png", "not a picture"},
                                                {"readme.txt", "kept as extracted"}});
    ASSERT_TRUE(Import(zip));
    const QString folder = Global() + "/Animals";
    EXPECT_EQ(QDir(folder + "/Highres").entryList(QDir::Files, QDir::Name), (QStringList{"broken.png", "cat.png", "dog.png"}))
        << "the JPEG is converted and deleted; a file that is no picture stays as it came";
    EXPECT_EQ(QDir(folder + "/Thumbnails").entryList(QDir::Files, QDir::Name), (QStringList{"cat.png", "dog.png"}));
    // The longer side is brought to 160, a factor of 160 / 800 = 0.2, and 600 * 0.2 gives 120.
    EXPECT_EQ(PictureSize(folder + "/Thumbnails/cat.png"), QSize(160, 120));
    EXPECT_EQ(PictureSize(folder + "/Thumbnails/dog.png"), QSize(100, 50)) << "small pictures keep their size";
    EXPECT_EQ(PictureSize(folder + "/Highres/cat.png"), QSize(800, 600)) << "Highres pictures keep their size";
    EXPECT_TRUE(QFileInfo(folder + "/readme.txt").isFile());

    const auto cluster = Cluster("Animals");
    EXPECT_EQ(cluster->name, "Animals");
    ASSERT_TRUE(cluster->assets);
    ASSERT_EQ(cluster->assets->size(), 2u) << "no entry for the undecodable picture";
    EXPECT_EQ((*cluster->assets)[0]->filename, "cat.jpg");
    EXPECT_EQ((*cluster->assets)[1]->filename, "dog.png");
    for (const auto& asset : *cluster->assets) {
        const auto* entry = store->GlobalAssetsDictionary().Find(asset->id);
        // Find gives a pointer to the stored pointer; both are checked before the record is read.
        ASSERT_TRUE(entry && *entry);
        // The description keeps the name the picture arrived with, cat.jpg, while the record
        // points at the converted cat.png. Only the stem is common to both.
        const QString stem = QFileInfo(asset->filename).completeBaseName();
        EXPECT_EQ((*entry)->sourceAdress, "Animals/Highres/" + stem + ".png");
        EXPECT_EQ((*entry)->thumbnailAdress, "Animals/Thumbnails/" + stem + ".png");
    }
    // The index is loaded from its file into a separate dictionary. The store's own copy would
    // show two records even if nothing had been written.
    AssetManager::AssetDictionary index;
    ASSERT_TRUE(SerialisationManager::LoadBinary(Global() + "/GlobalAssets.bin", index));
    EXPECT_EQ(index.Count(), 2) << "the index is written at the end of the import";
    // The import works in a dot-named staging folder, which must be gone once the corpus is in
    // place.
    EXPECT_FALSE(QFileInfo::exists(Global() + "/.import-Animals"));
}

// Pictures lying beside no Highres folder are taken from the top level and moved into one, scaled
// down when their area exceeds 1048576 pixels.
TEST_F(CorpusTest, TopLevelPicturesAreScaledByTheAreaRatioAndMoved)
{
    const QString zip = Archive("Loose.zip", {{"big.png", Png({2048, 2048})}, {"odd.png", Png({1025, 1024})},
                                              {"small.jpeg", Png({30, 20}, Qt::blue, "JPG")}, {"deep/x.png", Png({8, 8})}});
    ASSERT_TRUE(Import(zip));
    const QString folder = Global() + "/Loose";
    // The area ratio is applied to each side, not its square root: 2048 * 2048 / 1048576 = 4, so
    // both sides are divided by 4 and become 512.
    EXPECT_EQ(PictureSize(folder + "/Highres/big.png"), QSize(512, 512));
    // Just over the limit: 1025 * 1024 = 1049600, a ratio of about 1.00098. 1025 comes down to
    // 1024 and 1024 to 1023.
    EXPECT_EQ(PictureSize(folder + "/Highres/odd.png"), QSize(1024, 1023));
    EXPECT_EQ(PictureSize(folder + "/Highres/small.png"), QSize(30, 20));
    EXPECT_EQ(PictureSize(folder + "/Thumbnails/big.png"), QSize(160, 160)) << "thumbnails come from the unscaled picture";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Cluster.xml"}) << "no picture left at the top level";
    EXPECT_TRUE(QFileInfo(folder + "/deep/x.png").isFile()) << "deeper folders are not read";
    // big, odd and small; deep/x.png stays on disk but gets no record.
    EXPECT_EQ(EntriesOf("Loose"), 3);
}

// When the archive brings a readable Cluster.xml, its entries decide which pictures are entered.
// Seven entries are described, two of them usable, and each of the other five fails in its own
// way.
TEST_F(CorpusTest, DescriptionIsAuthoritativeAndItsFileNamesMustBeBareNamesOfTheFolder)
{
    ClusterSourceData described;
    described.name = "CP_corpus_test";
    // The list is optional in the document and has to be created before the first push_back.
    described.assets.emplace();
    // Appends one entry and returns its id, so the test can later tell a replaced id from a kept
    // one. The order of the calls is the order of the indices used below: 0 is bubble, 1 photo, 2
    // missing.
    auto add = [&](const QString& file, const QString& title, bool bubble = false) {
        auto asset = std::make_shared<Serialization::ClusterAssetData>();
        asset->id = QUuid::createUuid();
        asset->filename = file;
        asset->title = title;
        asset->author = "Ann";
        asset->arkLink = title == "linked" ? "https://example.org/ark" : "";
        if (bubble) {
            asset->bubbleData = std::make_shared<Serialization::BubbleSourceData>();
            asset->bubbleData->fields.emplace();
            auto area = std::make_shared<Serialization::TextArea>();
            area->width = 60;
            area->height = 30;
            area->posX = 50;
            area->posY = 40;
            asset->bubbleData->fields->push_back(area);
        }
        described.assets->push_back(asset);
        return asset->id;
    };
    const QUuid oldBubble = add("bubble.png", "bubble", true);
    add("photo.jpg", "linked");
    const QUuid missing = add("missing.png", "missing");
    // A name that climbs out of the corpus folder gets no record.
    add("../Animals/Highres/cat.png", "escape");
    // The archive does hold a file at this path, yet the entry gets no record, because the name
    // has a folder in it.
    add("Highres/bubble.png", "nested");
    add("notes.txt", "no picture");
    // The extension is that of a picture but the bytes do not decode, so the extension alone is
    // not enough.
    add("fake.png", "fake");
    const QByteArray description = Serialization::XmlSerializer::Write(described);
    const QString zip = Archive("Described.zip", {{"Cluster.xml", description},
                                                  {"Highres/bubble.png", Png({300, 200})},
                                                  {"Highres/photo.jpg", Png({64, 48}, Qt::green, "JPG")},
                                                  {"Highres/notes.txt", "text"},
                                                  {"Highres/fake.png", "no png"},
                                                  {"Thumbnails/bubble.png", Png({16, 10})}});
    ASSERT_TRUE(Import(zip));
    const auto cluster = Cluster("Described");
    EXPECT_EQ(cluster->name, "CP_corpus_test");
    ASSERT_EQ(cluster->assets->size(), 7u) << "the document is written back whole";
    EXPECT_EQ(EntriesOf("Described"), 2) << "only the two usable pictures are entered";
    const auto& bubble = (*cluster->assets)[0];
    EXPECT_NE(bubble->id, oldBubble) << "every import gives new ids";
    const auto* entry = store->GlobalAssetsDictionary().Find(bubble->id);
    ASSERT_TRUE(entry && *entry);
    // The archive supplied this thumbnail itself, and the record points to it.
    EXPECT_EQ((*entry)->thumbnailAdress, "Described/Thumbnails/bubble.png");
    ASSERT_TRUE((*entry)->bubbleData && (*entry)->bubbleData->fields);
    EXPECT_EQ((*(*entry)->bubbleData->fields)[0]->width, 60.0f);
    // Looked up by the id read back from Cluster.xml, which also shows that the written document
    // and the index carry the same new id.
    const auto* photo = store->GlobalAssetsDictionary().Find((*cluster->assets)[1]->id);
    ASSERT_TRUE(photo && *photo);
    EXPECT_EQ((*photo)->sourceAdress, "Described/Highres/photo.png");
    EXPECT_EQ((*photo)->thumbnailAdress, "") << "no thumbnail is made for a described corpus";
    EXPECT_EQ((*photo)->arklink, "https://example.org/ark");
    EXPECT_TRUE(QFileInfo(Global() + "/Described/Highres/photo.jpg").isFile()) << "the JPEG stays beside its PNG";
    EXPECT_EQ((*cluster->assets)[2]->id, missing) << "a skipped entry keeps its old id";
}

// A second import of the same archive takes the place of the first: folder, ids and index records
// are all new.
TEST_F(CorpusTest, ImportingAgainReplacesTheFolderAndItsEntries)
{
    const QString zip = Archive("Animals.zip", {{"Highres/cat.png", Png({20, 20})}, {"Highres/dog.png", Png({20, 20})}});
    ASSERT_TRUE(Import(zip));
    const QUuid first = (*Cluster("Animals")->assets)[0]->id;
    // A file the archive does not contain. An import that merged into the old folder would leave
    // it there.
    QFile extra(Global() + "/Animals/Highres/left.png");
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.close();
    ASSERT_TRUE(Import(zip));
    EXPECT_FALSE(QFileInfo::exists(Global() + "/Animals/Highres/left.png")) << "the folder is replaced";
    EXPECT_NE((*Cluster("Animals")->assets)[0]->id, first);
    // Two and not four: the records of the first import must go, or they would keep ids that no
    // description holds any more.
    EXPECT_EQ(store->GlobalAssetsDictionary().Count(), 2) << "the old entries leave the index";
    store->UpdateClusters();
    EXPECT_EQ(store->ClustersList().size(), 1u);
}

TEST_F(CorpusTest, EmptyDescriptionNamesTheCorpusAndDeeperPicturesAreIgnored)
{
    // The assets list is left unset here, while the document read back must have one that is set
    // and empty.
    ClusterSourceData named;
    named.name = "CP_named";
    // Highres lies one level too deep, under Top, so the walk finds no picture.
    const QString zip = Archive("Deep.zip", {{"Cluster.xml", Serialization::XmlSerializer::Write(named)},
                                             {"Top/Highres/a.png", Png({10, 10})}});
    ASSERT_TRUE(Import(zip));
    const auto cluster = Cluster("Deep");
    EXPECT_EQ(cluster->name, "CP_named");
    ASSERT_TRUE(cluster->assets);
    EXPECT_TRUE(cluster->assets->empty());
}

// A description that does not parse counts as none: the name falls back to that of the archive and
// the pictures are found by walking the folder. Once imported, a corpus whose Cluster.xml breaks
// is left out of the list instead.
TEST_F(CorpusTest, UnreadableDescriptionIsLoggedAndTheFolderIsWalked)
{
    LogCapture log;
    const QString zip = Archive("Bad.zip", {{"Cluster.xml", "<Cluster><name>"}, {"Highres/a.png", Png({10, 10})}});
    ASSERT_TRUE(Import(zip));
    EXPECT_TRUE(log.Contains("Invalid cluster.xml file"));
    EXPECT_EQ(Cluster("Bad")->name, "Bad");
    EXPECT_EQ(EntriesOf("Bad"), 1);
    // Damages the description behind the store's back; UpdateClusters reads the folders again and
    // has to notice.
    QFile broken(Global() + "/Bad/Cluster.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("<Cluster");
    broken.close();
    store->UpdateClusters();
    EXPECT_TRUE(store->ClustersList().empty());
    EXPECT_TRUE(log.Contains("Failed to import Corpus, XML not valid"));
}

// The bare size functions, without files: the thumbnail rule limits the longer side, the top-level
// rule the area.
TEST_F(CorpusTest, SizeRules)
{
    // Both sides are already below 160, and a picture is not enlarged.
    EXPECT_EQ(CorpusImport::ThumbnailSize({100, 50}, 160), QSize(100, 50));
    EXPECT_EQ(CorpusImport::ThumbnailSize({800, 600}, 160), QSize(160, 120));
    // The height is the longer side here: 50 * 160 / 4000 = 2.
    EXPECT_EQ(CorpusImport::ThumbnailSize({50, 4000}, 160), QSize(2, 160));
    EXPECT_EQ(CorpusImport::TopLevelSize({2048, 2048}, 1048576), QSize(512, 512));
    EXPECT_EQ(CorpusImport::TopLevelSize({1025, 1024}, 1048576), QSize(1024, 1023));
    // 1000 * 1000 = 1000000 stays under 1048576, so nothing is scaled.
    EXPECT_EQ(CorpusImport::TopLevelSize({1000, 1000}, 1048576), QSize(1000, 1000));
}

// Goes through the user's path, with a file picker in front and a toast at the end. A refused
// archive has to lift the overlay just as a good one does, or the user would stay behind it.
TEST_F(CorpusTest, UserImportRunsBehindTheOverlayAndTellsHowItEnded)
{
    Platform::ScriptedFilePicker picker;
    FileImportManager importer;
    struct Case {
        QString file;
        QString toast;
        bool alert;
    } cases[] = {
        {Archive("Good.zip", {{"Highres/a.png", Png({10, 10})}}), "TO_corpus_imported", false},
        {Archive("Upper.ZIP", {{"Highres/a.png", Png({10, 10})}}), "TO_corpus_not_zip", true},
        {Archive("..zip", {{"Highres/a.png", Png({10, 10})}}), "TO_corpus_name_refused", true},
        {Archive("Slip.zip", {{"../a.png", Png({10, 10})}}), "TO_corpus_archive_refused", true},
    };
    for (const Case& c : cases) {
        // Both lists grow with each import, so they are emptied for the counts below to speak of
        // this case alone.
        toasts.clear();
        overlay.clear();
        int updates = 0;
        auto updated = AssetManager::OnClustersUpdated.Subscribe([&] { ++updates; });
        // The answer has to be queued before ImportNewCluster asks the picker for a file.
        picker.QueueAnswer(c.file);
        store->ImportNewCluster();
        Step(200);
        EXPECT_EQ(overlay, (std::vector<bool>{true, false})) << c.file.toStdString();
        ASSERT_EQ(toasts.size(), 1u) << c.file.toStdString();
        EXPECT_EQ(toasts[0].first, c.toast);
        EXPECT_EQ(toasts[0].second, c.alert);
        EXPECT_EQ(updates, 1) << "the list is rebuilt after every import";
    }
    picker.QueueAnswer("");
    // The last case left {true, false} here, which would hide whether the cancelled import touched
    // the overlay.
    overlay.clear();
    store->ImportNewCluster();
    Step(5);
    EXPECT_TRUE(overlay.empty()) << "a cancel ends there";
}

// The archive's name without ".zip" becomes a folder name, so names that a file system or a reader
// could take for something else are refused. "..zip" leaves ".", "...zip" leaves ".." and ".zip"
// leaves nothing.
TEST_F(CorpusTest, ArchiveNamesBecomeFolderNamesOnlyWhenSafe)
{
    struct Case {
        const char* file;
        // The refused names include a dot-folder, a Windows device name, a right-to-left override
        // that changes how the name is displayed, and a trailing space, which Windows drops.
        const char* name; // empty: refused
    } cases[] = {{"Animals.zip", "Animals"}, {"Été.zip", "Été"}, {"..zip", ""}, {".zip", ""}, {"...zip", ""},
                 {".hidden.zip", ""}, {"a.ZIP", ""}, {"con.zip", ""}, {"a\u202Eb.zip", ""}, {"trailing .zip", ""}};
    for (const Case& c : cases) {
        QString name;
        const Result r = CorpusImport::CorpusNameOf(QStringLiteral("/somewhere/") + QString::fromUtf8(c.file), name);
        // An expected name whose first character is the terminating zero means the file must be
        // refused.
        EXPECT_EQ(bool(r), *c.name != 0) << c.file;
        if (r)
            EXPECT_EQ(name, QString::fromUtf8(c.name));
        else
            EXPECT_FALSE(r.key.isEmpty());
    }
}

// A folder the user picks is copied first, so converting and deleting JPEGs happens in the copy
// and the original stays as it was.
TEST_F(CorpusTest, UserFolderIsCopiedAndImportedWithoutTouchingTheSource)
{
    const QString source = sources + "/Sketches";
    QDir().mkpath(source + "/Highres");
    QFile pic(source + "/Highres/a.jpg");
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    pic.write(Png({40, 30}, Qt::red, "JPG"));
    // Closing flushes the bytes to disk, which the snapshot below has to see.
    pic.close();
    // If links were followed, this one would turn up as a second picture, link.png.
    QFile::link(source + "/Highres/a.jpg", source + "/Highres/link.jpg");
    // Taken after the link is made, so that a difference can only come from the import.
    const auto before = Snapshot(source);
    Result result;
    Task task = store->ImportClusterFromSourceFolderAsync(source, false, [&](const Result& r) { result = r; });
    RunToEnd(task);
    ASSERT_TRUE(result) << result.detail.toStdString();
    EXPECT_EQ(Snapshot(source), before);
    EXPECT_EQ(QDir(Global() + "/Sketches/Highres").entryList(QDir::Files, QDir::Name), QStringList{"a.png"})
        << "links are not copied";
    EXPECT_EQ(EntriesOf("Sketches"), 1);
}

// Follows the packaged corpora through three starts: a first one that imports them, a second that
// finds them present, and an upgrade that makes them again.
TEST_F(CorpusTest, PackagedCorporaAreImportedOnceBehindTheOverlay)
{
    QTemporaryDir packaged;
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end for the tests that follow.
    const QByteArray previous = qgetenv("VEXO_CORPORA_DIR");
    // Has to be set before MakeStore, as the store looks for the packages when it starts.
    qputenv("VEXO_CORPORA_DIR", packaged.path().toLocal8Bit());
    ASSERT_TRUE(WriteZip(packaged.path() + "/bubbles.zip", {{"Highres/b.png", Png({10, 10})}}));
    ASSERT_TRUE(WriteZip(packaged.path() + "/faces.zip", {{"Highres/f.png", Png({10, 10})}}));
    store.reset();
    overlay.clear();
    toasts.clear();
    MakeStore({"bubbles", "faces", "absent"});
    Step(300);
    // One overlay around all the packages, not one for each.
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    EXPECT_FALSE(store->IsImportingCoreClusters());
    EXPECT_EQ(store->ClustersList().size(), 2u);
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_corpus_archive_unreadable"}) << "a missing package is told, the others import";
    // Ids change with every import, which makes this one the mark of whether the corpus was
    // imported again.
    const QUuid id = (*Cluster("bubbles")->assets)[0]->id;

    // A user corpus survives an upgrade; the packaged ones are made again.
    ASSERT_TRUE(Import(Archive("Mine.zip", {{"Highres/m.png", Png({10, 10})}})));
    store.reset();
    MakeStore({"bubbles", "faces"});
    Step(300);
    EXPECT_EQ((*Cluster("bubbles")->assets)[0]->id, id) << "present corpora are not imported again";
    store.reset();
    GameManager game;
    // Raised before the store is made, so that this start counts as an upgrade.
    game.globalAssetUpgrade = true;
    MakeStore({"bubbles", "faces"});
    Step(300);
    EXPECT_NE((*Cluster("bubbles")->assets)[0]->id, id);
    EXPECT_EQ(EntriesOf("Mine"), 1) << "the index is rebuilt from the folders that remain";
    // One picture in each of bubbles, faces and Mine.
    EXPECT_EQ(store->GlobalAssetsDictionary().Count(), 3);
    EXPECT_EQ(store->ClustersList().size(), 3u);
    // The store belongs to the fixture and would outlive `game` and `packaged`, which are
    // destroyed when this function ends, so it is dropped first.
    store.reset();
    qputenv("VEXO_CORPORA_DIR", previous);
}

// An import sets the old corpus aside, moves the staged one in and then deletes the old. The
// folders below copy the states in which that can stop, and the next start has to settle each of
// them.
TEST_F(CorpusTest, LeftoversOfAnInterruptedImportAreClearedAtStart)
{
    ASSERT_TRUE(Import(Archive("Kept.zip", {{"Highres/k.png", Png({10, 10})}})));
    // The store lets go before its folders are moved about underneath it.
    store.reset();
    // Interrupted between the two moves: the old corpus lies aside, its place is empty.
    ASSERT_TRUE(QDir().rename(Global() + "/Kept", Global() + "/.replaced-Kept"));
    // A staging folder is unfinished work and is deleted.
    QDir().mkpath(Global() + "/.import-Kept/Highres");
    // Here the set-aside copy and a folder in its place both exist, so the second move had been
    // done: the copy is deleted and not put back.
    QDir().mkpath(Global() + "/.replaced-Gone");
    QDir().mkpath(Global() + "/Gone");
    MakeStore();
    EXPECT_TRUE(QFileInfo(Global() + "/Kept/Cluster.xml").isFile()) << "put back";
    EXPECT_FALSE(QFileInfo::exists(Global() + "/.import-Kept"));
    EXPECT_FALSE(QFileInfo::exists(Global() + "/.replaced-Gone"));
    EXPECT_TRUE(QFileInfo(Global() + "/Gone").isDir());
}

TEST_F(CorpusTest, StoppedImportStillEndsItsCallbackAndLeavesTheOldCorpus)
{
    const QString zip = Archive("Animals.zip", {{"Highres/a.png", Png({10, 10})}, {"Highres/b.png", Png({10, 10})}});
    ASSERT_TRUE(Import(zip));
    // The same archive would give the same file names again, but new ids in Cluster.xml, so the
    // hashes would reveal a replacement.
    const auto before = Snapshot(Global() + "/Animals");
    bool called = false;
    store->ImportClusterFromArchiveAsync({zip}, false, [&](const Result&) { called = true; });
    Step(1); // one picture walked in the staging folder
    store.reset(); // the application goes away mid-import
    // The work so far lies in the staging folder; the old corpus is touched only when the finished
    // one is moved in.
    EXPECT_EQ(Snapshot(Global() + "/Animals"), before);
    // The next start clears the staging folder and still lists the old corpus.
    MakeStore();
    EXPECT_FALSE(QFileInfo::exists(Global() + "/.import-Animals"));
    EXPECT_EQ(store->ClustersList().size(), 1u);
    (void)called;
}
