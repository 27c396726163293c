/*
 * Checks how an asset record turns its two stored addresses into one decoded picture, asked for
 * through Sprite or through Texture. The tests write PNG files of known widths, set the addresses
 * and compare the width that comes back. A loaded picture stays cached in the record, so a test
 * calls Clear before it asks through the other property; without that, the second call would
 * answer from the first load. The captured log lines tell how many loads found no file.
 */
#include "core/Log.h"
#include "core/records/AssetSourceData.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

// A global and a local picture folder with pictures of distinct sizes, so the test can tell
// which file was decoded.
class AssetSourcePictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test starts without
        // both folders.
        ASSERT_TRUE(QDir().mkpath(Global()) && QDir().mkpath(Local()));
    }
    QString Global() const { return dir_.filePath("global"); }
    QString Local() const { return dir_.filePath("local"); }
    // The height is always 3, so width alone identifies a picture. ASSERT_TRUE needs a function
    // returning void and leaves only this helper: a failed save is recorded, but the calling test
    // goes on.
    static void Png(const QString& path, int width)
    {
        QImage image(width, 3, QImage::Format_ARGB32);
        image.fill(QColor(10, 20, 30, 40));
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    Testing::LogCapture log;
    // Bound to the lines inside log, so log must stay declared above it: members are initialised
    // in the order of declaration. Lines captured later show up here too.
    const QStringList& logged = log.lines;
    QTemporaryDir dir_;
};

} // namespace

TEST_F(AssetSourcePictureTest, ThumbnailComesFirstThroughBothProperties)
{
    Png(Global() + "/thumb.png", 5);
    Png(Global() + "/full.png", 50);
    AssetSourceData asset;
    asset.thumbnailAdress = "thumb.png";
    asset.sourceAdress = "full.png";
    // Both files exist, so 5 rather than 50 proves that the thumbnail is preferred and not merely
    // a fallback.
    EXPECT_EQ(asset.Sprite(Global(), Local())->texture.width(), 5);
    EXPECT_TRUE(asset.Sprite(Global(), Local())->bilinear);
    asset.Clear();
    // CachedSprite reports without loading; otherwise it could not be null while both files are
    // still there.
    EXPECT_EQ(asset.CachedSprite(), nullptr);
    EXPECT_EQ(asset.Texture(Global(), Local()).width(), 5);
    EXPECT_EQ(asset.Texture(Global(), Local()).format(), QImage::Format_ARGB32);
}

TEST_F(AssetSourcePictureTest, ProjectBubblesFilterOppositelyForSpriteAndTexture)
{
    struct Case {
        const char* file;
        bool spriteBilinear;
    };
    // The flag is the one expected through Sprite from the project folder. Texture must give the
    // reverse: maBulle_1.png is false then true, chat.png is true then false.
    const Case cases[] = {{"maBulle_1.png", false}, {"Virgule.png", false}, {"chat.png", true}};
    for (const Case& c : cases) {
        Png(Local() + "/" + c.file, 7);
        AssetSourceData asset;
        asset.sourceAdress = c.file;
        EXPECT_EQ(asset.Sprite(Global(), Local())->bilinear, c.spriteBilinear) << c.file;
        EXPECT_EQ(asset.Sprite(Global(), Local())->texture.width(), 7) << c.file;
        asset.Clear();
        // Called for its side effect: it fills the cache, whose filter flag is then read through
        // CachedSprite.
        asset.Texture(Global(), Local());
        EXPECT_EQ(asset.CachedSprite()->bilinear, !c.spriteBilinear) << c.file;
    }
    // A bubble among the global pictures stays bilinear.
    Png(Global() + "/BULLE.png", 9);
    // BULLE.png is written to the global folder alone, so the folder the picture is found in
    // decides the filter, not just its name.
    AssetSourceData global;
    global.sourceAdress = "BULLE.png";
    EXPECT_TRUE(global.Sprite(Global(), Local())->bilinear);
    EXPECT_EQ(global.Sprite(Global(), Local())->texture.width(), 9);
}

TEST_F(AssetSourcePictureTest, MissingFilesGiveABlankPictureAndOneLineEachLoad)
{
    AssetSourceData asset;
    asset.sourceAdress = "gone.png";
    asset.thumbnailAdress = "gone_thumb.png";
    // Neither address names a file, yet the load logs one line, not one for each address tried.
    const auto sprite = asset.Sprite(Global(), Local());
    EXPECT_EQ(sprite->texture.size(), QSize(128, 128));
    asset.Sprite(Global(), Local()); // cached: no second load
    EXPECT_EQ(logged, QStringList{"Sprite asked but file not found"});
    asset.Clear();
    EXPECT_EQ(asset.Texture(Global(), "").size(), QSize(128, 128));
    // One line from the Sprite load and one from the Texture load after Clear. The repeated Sprite
    // call added none, so a blank picture is cached like a real one.
    EXPECT_EQ(logged.size(), 2);
    EXPECT_EQ(logged.back(), "Texture asked but file not found");
}

TEST_F(AssetSourcePictureTest, UndecodableFileLeavesThePlaceholderAndOldAbsolutePathsInTheFolderWork)
{
    QFile bad(Local() + "/bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    AssetSourceData asset;
    asset.sourceAdress = bad.fileName(); // absolute, as old indexes hold it
    // A file that exists but cannot be decoded gives 8 x 8 and no log line, unlike the 128 x 128
    // blank of a file that is not found.
    EXPECT_EQ(asset.Sprite(Global(), Local())->texture.size(), QSize(8, 8));
    EXPECT_TRUE(logged.isEmpty());
}

// Stored addresses are outside input: none may lead the picture read out of its folder, however
// it is spelt. A picture outside (33 px wide) must never be the one decoded.
TEST_F(AssetSourcePictureTest, StoredAddressesNeverReadOutsideTheirFolders)
{
    // A sibling of the global and local folders, so a single ".." from either one reaches it.
    const QString outside = dir_.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    Png(outside + "/secret.png", 33);
    ASSERT_TRUE(QDir().mkpath(Global() + "/corpus/Highres") && QDir().mkpath(Global() + "/corpus/Thumbnails"));
    Png(Global() + "/corpus/Highres/chat.png", 11);
    Png(Global() + "/corpus/Thumbnails/chat.png", 5);
    Png(Local() + "/p.png", 7);
    ASSERT_TRUE(QFile::link(outside, Local() + "/escape"));
    ASSERT_TRUE(QFile::link(outside + "/secret.png", Local() + "/linked.png"));
    ASSERT_TRUE(QFile::link(outside, Global() + "/corpus/escape"));

    struct Case {
        const char* label;
        // A QString because some addresses are built from the temporary folder at run time, and
        // one holds an embedded NUL at which a C string would end.
        QString source;
        QString thumbnail;
        int width; // 128: the blank picture of an address that names nothing readable
    };
    const QString secret = outside + "/secret.png";
    // The expected width says where the read ended: 11, 5 and 7 are pictures inside the folders,
    // 128 is a refused address. A refused thumbnail does not spoil the record: with p.png as its
    // source the result is 7, not 128.
    const Case cases[] = {
        {"corpus picture", "corpus/Highres/chat.png", "", 11},
        {"corpus thumbnail first", "corpus/Highres/chat.png", "corpus/Thumbnails/chat.png", 5},
        {"project picture", "p.png", "", 7},
        {"old absolute project path", Local() + "/p.png", "", 7},
        {"absolute path inside the global folder", Global() + "/corpus/Highres/chat.png", "", 11},
        {"absolute path elsewhere", secret, "", 128},
        {"absolute path with parent parts", Local() + "/../outside/secret.png", "", 128},
        {"parent path from the global folder", "../outside/secret.png", "", 128},
        {"parent path in the middle", "corpus/../../outside/secret.png", "", 128},
        {"backslashes", "..\\outside\\secret.png", "", 128},
        {"NUL cut", QString("../outside/secret.png") + QChar(0) + "p.png", "", 128},
        {"link to a file outside", "linked.png", "", 128},
        {"link to a folder outside", "escape/secret.png", "", 128},
        {"link inside the corpus", "corpus/escape/secret.png", "", 128},
        {"hostile thumbnail", "p.png", "../outside/secret.png", 7},
        {"hostile absolute thumbnail", "p.png", secret, 7},
        {"dot", ".", "", 128},
        {"dot dot", "..", "", 128},
    };
    for (const Case& c : cases) {
        AssetSourceData asset;
        asset.sourceAdress = c.source;
        asset.thumbnailAdress = c.thumbnail;
        EXPECT_EQ(asset.Sprite(Global(), Local())->texture.width(), c.width) << c.label;
        // Makes Texture resolve the addresses itself, so both ways in are held to the same limits.
        asset.Clear();
        EXPECT_EQ(asset.Texture(Global(), Local()).width(), c.width) << c.label;
    }
}

TEST_F(AssetSourcePictureTest, RefreshSpriteCopiesThePixelsAndCopiesShareTheCache)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    AssetSourceData asset;
    // No address is set, so what follows can come only from this image. Painting the source blue
    // afterwards must not show in the record.
    asset.SetTexture(image);
    image.fill(Qt::blue);
    EXPECT_EQ(asset.Texture(Global(), Local()).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(asset.CachedSprite()->bilinear);
    const auto copy = AssetSourceData::Copy(asset);
    // Compares pointers, not pixels: the copy holds the very same cached sprite and needs no load
    // of its own.
    EXPECT_EQ(copy->CachedSprite(), asset.CachedSprite());
}
