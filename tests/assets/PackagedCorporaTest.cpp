/*
 * Imports the corpora that ship with the application and checks their content: credits,
 * thumbnails, transparency, bubble boxes and translated names. The store is made with the four
 * package names and imports them as it starts; after that each Cluster.xml is read from disk and
 * its assets are followed by id into the index and on to the picture files. The language tables
 * are read from the source data, so a corpus whose name lacks a translation fails here.
 */
#include "AssetFixture.h"

#include "core/serialization/SerialisationManager.h"

#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

using namespace VEXO;
using namespace VEXO::Testing;
using Serialization::ClusterSourceData;
using Serialization::SerialisationManager;

namespace {

// Flattens the "items" array of a language file into a map from key to text. Where a key occurs
// twice the last text wins, and a file that cannot be read gives an empty map, so the lookups that
// follow fail.
std::map<QString, QString> Table(const char* file)
{
    QFile table(QStringLiteral(VEXO_SOURCE_DATA_DIR "/") + QLatin1String(file));
    EXPECT_TRUE(table.open(QIODevice::ReadOnly));
    std::map<QString, QString> texts;
    for (const QJsonValue& item : QJsonDocument::fromJson(table.readAll()).object().value("items").toArray())
        texts[item.toObject().value("key").toString()] = item.toObject().value("value").toString();
    return texts;
}

bool CornerIsTransparent(const QString& path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // Only the two top corners are looked at. A picture that failed to load is null and has no
    // alpha channel, which ends the test before pixel() is reached; an opaque picture gets alpha
    // 255 and also answers false.
    return image.hasAlphaChannel() && qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(image.width() - 1, 0)) == 0;
}

} // namespace

// The corpora the build draws: imported as the application imports them at its first start.
TEST_F(AssetStoreTest, PackagedCorporaImportWithCreditsThumbnailsAndNamedInBothLanguages)
{
    // Packages are imported while a store starts, so the fixture's store gives way to one that is
    // told their names.
    store.reset();
    MakeStore({"characters", "bubbles", "onomatopoeia", "backgrounds"});
    Step(400);
    ASSERT_FALSE(store->IsImportingCoreClusters());
    EXPECT_TRUE(toasts.empty()) << "every packaged archive is found and accepted";
    ASSERT_EQ(store->ClustersList().size(), 4u);
    const auto english = Table("content-EN.json");
    const auto french = Table("content-FR.json");
    struct Case {
        const char* folder;
        const char* name;
        bool transparent;
        bool bubbles;
        // Null where no filter word has to match.
        const char* filterKey; // a word of the browser's filters its name must hold
    } cases[] = {{"characters", "Corpus TESK", true, false, nullptr},
                 {"bubbles", "CP_corpus_bubbles", true, true, "CP_bubbles"},
                 {"onomatopoeia", "CP_corpus_onomatopoeia", true, false, "CP_onomatopoeia"},
                 {"backgrounds", "CP_corpus_backgrounds", false, false, nullptr}};
    const QString global = store->GlobalPath();
    for (const Case& c : cases) {
        ClusterSourceData cluster;
        ASSERT_TRUE(SerialisationManager::Load(global + "/" + c.folder + "/Cluster.xml", cluster)) << c.folder;
        EXPECT_EQ(cluster.name, c.name);
        // Checked first because at() below throws for a key that is not in the table.
        ASSERT_TRUE(english.count(c.name) && french.count(c.name)) << c.name;
        if (c.filterKey) {
            // Both sides are put in capitals, so the name may write the filter's word in either
            // case.
            EXPECT_TRUE(english.at(c.name).toUpper().contains(english.at(c.filterKey).toUpper())) << c.name;
            EXPECT_TRUE(french.at(c.name).toUpper().contains(french.at(c.filterKey).toUpper())) << c.name;
        }
        ASSERT_TRUE(cluster.assets);
        EXPECT_GE(cluster.assets->size(), 10u) << c.folder;
        EXPECT_LE(cluster.assets->size(), 20u) << c.folder;
        for (const auto& asset : *cluster.assets) {
            const auto* entry = store->GlobalAssetsDictionary().Find(asset->id);
            ASSERT_TRUE(entry && *entry) << asset->filename.toStdString();
            EXPECT_FALSE(asset->title.isEmpty());
            EXPECT_FALSE(asset->author.isEmpty());
            const QString highres = global + "/" + (*entry)->sourceAdress;
            const QString thumbnail = global + "/" + (*entry)->thumbnailAdress;
            // A record without a thumbnail has an empty address, which leaves the path of the
            // global folder; isFile refuses that too.
            ASSERT_TRUE(QFileInfo(thumbnail).isFile()) << thumbnail.toStdString();
            const QSize small = QImageReader(thumbnail).size();
            EXPECT_LE(std::max(small.width(), small.height()), 160);
            // The backgrounds are expected to fail this question, the other three corpora to pass
            // it.
            EXPECT_EQ(CornerIsTransparent(highres), c.transparent) << highres.toStdString();
            EXPECT_EQ(bool(asset->bubbleData && asset->bubbleData->fields && !asset->bubbleData->fields->empty()), c.bubbles);
            if (c.bubbles)
                for (const auto& area : *asset->bubbleData->fields) {
                    // Positions and sizes share a scale from 0 to 100, whatever the picture's size
                    // in pixels. A box at posX 70 with width 40 would end at 110, outside the
                    // picture.
                    EXPECT_GT(area->width, 5.0f);
                    // Boxes are placed by their top-left corner and lie inside the picture.
                    EXPECT_GE(area->posX, 0.0f);
                    EXPECT_GE(area->posY, 0.0f);
                    EXPECT_LE(area->posX + area->width, 100.0f);
                    EXPECT_LE(area->posY + area->height, 100.0f);
                }
        }
    }
}
