#include "core/Log.h"
#include "core/records/AssetSourceData.h"
#include "support/LogCapture.h"

#include <QDir>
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
        ASSERT_TRUE(QDir().mkpath(Global()) && QDir().mkpath(Local()));
    }
    QString Global() const { return dir_.filePath("global"); }
    QString Local() const { return dir_.filePath("local"); }
    static void Png(const QString& path, int width)
    {
        QImage image(width, 3, QImage::Format_ARGB32);
        image.fill(QColor(10, 20, 30, 40));
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    Testing::LogCapture log;
    const QStringList& logged = log.lines;

private:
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
    EXPECT_EQ(asset.Sprite(Global(), Local())->texture.width(), 5);
    EXPECT_TRUE(asset.Sprite(Global(), Local())->bilinear);
    asset.Clear();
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
    const Case cases[] = {{"maBulle_1.png", false}, {"Virgule.png", false}, {"chat.png", true}};
    for (const Case& c : cases) {
        Png(Local() + "/" + c.file, 7);
        AssetSourceData asset;
        asset.sourceAdress = c.file;
        EXPECT_EQ(asset.Sprite(Global(), Local())->bilinear, c.spriteBilinear) << c.file;
        EXPECT_EQ(asset.Sprite(Global(), Local())->texture.width(), 7) << c.file;
        asset.Clear();
        asset.Texture(Global(), Local());
        EXPECT_EQ(asset.CachedSprite()->bilinear, !c.spriteBilinear) << c.file;
    }
    // A bubble among the global pictures stays bilinear.
    Png(Global() + "/BULLE.png", 9);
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
    const auto sprite = asset.Sprite(Global(), Local());
    EXPECT_EQ(sprite->texture.size(), QSize(128, 128));
    asset.Sprite(Global(), Local()); // cached: no second load
    EXPECT_EQ(logged, QStringList{"Sprite asked but file not found"});
    asset.Clear();
    EXPECT_EQ(asset.Texture(Global(), "").size(), QSize(128, 128));
    EXPECT_EQ(logged.size(), 2);
    EXPECT_EQ(logged.back(), "Texture asked but file not found");
}

TEST_F(AssetSourcePictureTest, UndecodableFileLeavesThePlaceholderAndAbsolutePathsWork)
{
    QFile bad(Local() + "/bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    AssetSourceData asset;
    asset.sourceAdress = bad.fileName(); // absolute
    EXPECT_EQ(asset.Sprite("", "")->texture.size(), QSize(8, 8));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(AssetSourcePictureTest, RefreshSpriteCopiesThePixelsAndCopiesShareTheCache)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    AssetSourceData asset;
    asset.SetTexture(image);
    image.fill(Qt::blue);
    EXPECT_EQ(asset.Texture(Global(), Local()).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(asset.CachedSprite()->bilinear);
    const auto copy = AssetSourceData::Copy(asset);
    EXPECT_EQ(copy->CachedSprite(), asset.CachedSprite());
}
