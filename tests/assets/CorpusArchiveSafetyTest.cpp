#include "AssetFixture.h"
#include "ZipSamples.h"

#include "assets/ZipExtractor.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace VEXO;
using namespace VEXO::Testing;

namespace {

QByteArray SmallPng()
{
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::map<QString, QByteArray> Tree(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray hash = it.fileInfo().isSymLink() ? "link" : "dir";
        QFile file(path);
        if (!it.fileInfo().isSymLink() && it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        files[QDir(root).relativeFilePath(path)] = hash;
    }
    return files;
}

bool WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// Hostile archives, each named like a corpus already imported: each is refused with a message,
// nothing is written outside the staging folder, which goes, and the corpus stays as it was.
class HostileArchiveTest : public AssetStoreTest {
protected:
    void SetUp() override
    {
        AssetStoreTest::SetUp();
        good = sources + "/good/Animals.zip";
        QDir().mkpath(sources + "/good");
        ASSERT_TRUE(WriteZip(good, {{"Highres/cat.png", SmallPng()}, {"Highres/dog.png", SmallPng()}}));
        Result r;
        Task task = store->ImportClusterFromArchiveAsync({good}, false, [&](const Result& result) { r = result; });
        RunToEnd(task);
        ASSERT_TRUE(r) << r.detail.toStdString();
    }
    QString Hostile(const QString& folder)
    {
        QDir().mkpath(sources + "/" + folder);
        return sources + "/" + folder + "/Animals.zip";
    }
    void ExpectRefused(const QString& archive, const char* what, const char* reason)
    {
        const auto before = Tree(DataPath());
        const qsizetype entries = store->GlobalAssetsDictionary().Count();
        Result result = Result::Ok();
        int calls = 0;
        Task task = store->ImportClusterFromArchiveAsync({archive}, true, [&](const Result& r) {
            ++calls;
            result = r;
        });
        RunToEnd(task);
        EXPECT_EQ(calls, 1) << what;
        EXPECT_FALSE(result) << what;
        EXPECT_TRUE(result.key == "TO_corpus_archive_refused" || result.key == "TO_corpus_archive_unreadable" ||
                    result.key == "TO_corpus_name_refused")
            << what << ": " << result.key.toStdString();
        EXPECT_TRUE(result.detail.contains(QLatin1String(reason))) << what << ": " << result.detail.toStdString();
        EXPECT_EQ(Tree(DataPath()), before) << what << ": " << result.detail.toStdString();
        EXPECT_EQ(store->GlobalAssetsDictionary().Count(), entries) << what;
    }
    QString good;
};

TEST_F(HostileArchiveTest, EachIsRefusedAndTheCorpusStaysWhole)
{
    struct Case {
        const char* what;
        const char* reason; // what the message says
        std::function<QString()> make;
    };
    const std::vector<Case> cases = {
        {"zip-slip", "\"..\" in the path",
         [&] {
             const QString path = Hostile("slip");
             EXPECT_TRUE(WriteZip(path, {{"Highres/a.png", SmallPng()}, {"../../escaped.png", SmallPng()}}));
             return path;
         }},
        {"zip-slip inside a path", "\"..\" in the path",
         [&] {
             const QString path = Hostile("slip2");
             EXPECT_TRUE(WriteZip(path, {{"Highres/../../../escaped.png", SmallPng()}}));
             return path;
         }},
        {"absolute path", "absolute path",
         [&] {
             const QString path = Hostile("absolute");
             EXPECT_TRUE(WriteZip(path, {{DataPath() + "/absolute.png", SmallPng()}}));
             return path;
         }},
        {"backslash path", "backslash",
         [&] {
             const QString path = Hostile("backslash");
             EXPECT_TRUE(WriteZip(path, {{"..\\..\\escaped.png", SmallPng()}}));
             return path;
         }},
        {"symlink entry", "is a link, a device or a pipe",
         [&] {
             const QString path = Hostile("link");
             EXPECT_TRUE(WriteZip(path, {{"Highres", QByteArray("/etc"), 0120777}, {"Highres/passwd", "x"}}));
             return path;
         }},
        {"device entry", "is a link, a device or a pipe",
         [&] {
             const QString path = Hostile("device");
             EXPECT_TRUE(WriteZip(path, {{"Highres/null", QByteArray(), 020666}}));
             return path;
         }},
        {"overlapping entries", "share bytes",
         [&] {
             const QString path = Hostile("overlap");
             EXPECT_TRUE(WriteRaw(path, RawZip::Overlapping()));
             return path;
         }},
        {"a file where a folder is needed", "lies inside a file",
         [&] {
             const QString path = Hostile("clash");
             EXPECT_TRUE(WriteZip(path, {{"Highres", "file"}, {"Highres/a.png", SmallPng()}}));
             return path;
         }},
        {"1 GB zip bomb", "unpacks to 1073741824 bytes",
         [&] {
             const QString path = Hostile("bomb");
             EXPECT_TRUE(WriteZeroBomb(path, zip_uint64_t(1) << 30));
             EXPECT_LT(QFileInfo(path).size(), 4 << 20) << "small on disk";
             return path;
         }},
        {"compression ratio", "is compressed",
         [&] {
             const QString path = Hostile("ratio");
             EXPECT_TRUE(WriteZeroBomb(path, zip_uint64_t(64) << 20));
             return path;
         }},
        {"100,000 entries", "100000 entries",
         [&] {
             const QString path = Hostile("many");
             std::vector<ZipEntry> entries;
             entries.reserve(100000);
             for (int i = 0; i < 100000; ++i)
                 entries.push_back({QStringLiteral("Highres/%1.png").arg(i, 6, 10, QLatin1Char('0')), QByteArray()});
             EXPECT_TRUE(WriteZip(path, entries));
             return path;
         }},
        {"corrupt central directory", "Not a zip archive",
         [&] {
             const QString path = Hostile("corrupt");
             EXPECT_TRUE(WriteZip(path, {{"Highres/a.png", SmallPng()}, {"Highres/b.png", SmallPng()}}));
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::ReadWrite));
             QByteArray bytes = file.readAll();
             const qsizetype directory = bytes.indexOf(QByteArray("PK\x01\x02", 4));
             EXPECT_GT(directory, 0);
             for (qsizetype i = directory; i < directory + 40 && i < bytes.size(); ++i)
                 bytes[i] = char(0xA5);
             file.seek(0);
             file.write(bytes);
             return path;
         }},
        {"not a zip at all", "Not a zip archive",
         [&] {
             const QString path = Hostile("text");
             EXPECT_TRUE(WriteRaw(path, "just some text, not an archive"));
             return path;
         }},
        {"a name of ..zip", "gives no corpus name",
         [&] {
             QDir().mkpath(sources + "/dots");
             const QString path = sources + "/dots/..zip";
             EXPECT_TRUE(WriteZip(path, {{"Highres/a.png", SmallPng()}}));
             return path;
         }},
    };
    for (const Case& c : cases)
        ExpectRefused(c.make(), c.what, c.reason);
    EXPECT_FALSE(QFileInfo::exists(DataPath() + "/escaped.png"));
    EXPECT_FALSE(QFileInfo::exists(DataPath() + "/absolute.png"));
}

TEST_F(HostileArchiveTest, TotalSizeIsCapped)
{
    ZipExtractor::Limits limits;
    limits.maxTotalBytes = 1000;
    const QString path = Hostile("sizes");
    ASSERT_TRUE(WriteZip(path, {{"Highres/a.bin", QByteArray(600, 'a')}, {"Highres/b.bin", QByteArray(600, 'b')}}));
    QTemporaryDir target;
    const Result r = ZipExtractor::Extract(path, target.path(), limits);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.key, "TO_corpus_archive_refused");
}

TEST_F(HostileArchiveTest, OrdinaryArchivesPass)
{
    QTemporaryDir target;
    const QString path = Hostile("ordinary");
    ASSERT_TRUE(WriteZip(path, {{"Highres/", {}}, {"Highres/a b.png", SmallPng()}, {"Thumbnails/Été.png", SmallPng()},
                                {"Cluster.xml", "<Cluster/>"}}));
    ASSERT_TRUE(ZipExtractor::Extract(path, target.path()));
    EXPECT_TRUE(QFileInfo(target.path() + "/Highres/a b.png").isFile());
    EXPECT_TRUE(QFileInfo(target.path() + "/Thumbnails/Été.png").isFile());
}
