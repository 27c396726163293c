#include "AssetFixture.h"
#include "ZipSamples.h"

#include "assets/ClusterRules.h"
#include "assets/browser/ClusterAssetItem.h"
#include "assets/browser/ClusterDisplay.h"
#include "assets/browser/ClusterItem.h"
#include "assets/browser/ClusterName.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::ClusterDisplay;
using Editor::ClusterRules;

namespace {

QString Same(const QString& name) { return name; }

QByteArray Png(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(ClusterRulesTest, OrderHeightsFilterAndTileSizes)
{
    EXPECT_EQ(ClusterRules::SortedNames({"Animaux", "Corpus TESK", "Bulles"}, Same),
              (QStringList{"Corpus TESK", "Animaux", "Bulles"}));
    EXPECT_EQ(ClusterRules::SortedNames({"zèbre", "Été", "avion"}, Same), (QStringList{"avion", "Été", "zèbre"}));
    struct Height {
        int tiles;
        bool phone;
        int height;
    } heights[] = {{12, false, 430}, {0, false, 190}, {6, false, 310}, {5, false, 190}, {3, true, 370}, {0, true, 230}};
    for (const Height& h : heights)
        EXPECT_EQ(ClusterRules::SectionHeight(h.tiles, 100, h.phone), h.height) << h.tiles << (h.phone ? " phone" : "");
    EXPECT_TRUE(ClusterRules::Matches("Bulles", "bul", Same));
    EXPECT_FALSE(ClusterRules::Matches("Animaux", "bul", Same));
    EXPECT_TRUE(ClusterRules::Matches("Animaux", "", Same));
    EXPECT_EQ(ClusterRules::TileImageSize({200, 100}, 100), QSizeF(100, 50));
    EXPECT_EQ(ClusterRules::TileImageSize({100, 200}, 100), QSizeF(50, 100));
}

// The browser over a store holding two corpora, its overlay and toasts recorded.
class ClusterBrowserTest : public AssetStoreTest {
protected:
    void SetUp() override
    {
        AssetStoreTest::SetUp();
        for (const auto& [name, count] : {std::pair{QStringLiteral("Animaux"), 7}, std::pair{QStringLiteral("Bulles"), 3}}) {
            std::vector<ZipEntry> entries;
            for (int i = 0; i < count; ++i)
                entries.push_back({QStringLiteral("Highres/p%1.png").arg(i), Png({40 + i, 30})});
            const QString zip = sources + "/" + name + ".zip";
            ASSERT_TRUE(WriteZip(zip, entries));
            Result r;
            RunToEnd(store->ImportClusterFromArchiveAsync({zip}, false, [&](const Result& result) { r = result; }));
            ASSERT_TRUE(r);
        }
        browser = std::make_unique<ClusterDisplay>();
        browser->loadingOverlay = [this](bool shown, std::function<void()> work) {
            shownOverlay.push_back(shown);
            if (work)
                work();
        };
        browser->overlayShowing = [] { return false; };
        browser->loadingProgress = [](double) {};
        browser->toast = [this](const QString& key, bool) { browserToasts.push_back(key); };
        browser->dismiss = [this] { ++dismissed; };
        browser->show();
        store->UpdateClusters();
        Step(40);
        ASSERT_FALSE(browser->IsRebuilding());
    }
    void TearDown() override
    {
        browser.reset();
        AssetStoreTest::TearDown();
    }
    std::vector<Editor::ClusterAssetItem*> AllTiles() const
    {
        std::vector<Editor::ClusterAssetItem*> tiles;
        for (auto* section : browser->ShownSections())
            for (const auto& tile : section->Tiles())
                tiles.push_back(tile);
        return tiles;
    }

    std::unique_ptr<ClusterDisplay> browser;
    std::vector<bool> shownOverlay;
    std::vector<QString> browserToasts;
    int dismissed = 0;
};

TEST_F(ClusterBrowserTest, RebuildsBehindTheOverlayWhileShownAndQuietlyWhileHidden)
{
    EXPECT_EQ(shownOverlay, (std::vector<bool>{true, false}));
    ASSERT_EQ(browser->ShownSections().size(), 2u);
    EXPECT_EQ(browser->ShownSections()[0]->Tiles().size(), 7u);
    EXPECT_EQ(browser->ShownSections()[0]->height(), 310);
    ASSERT_EQ(browser->ClusterNames().size(), 2u);
    EXPECT_TRUE(browser->ClusterNames()[0]->IsSelected());
    shownOverlay.clear();
    browser->hide();
    store->UpdateClusters();
    Step(40);
    EXPECT_TRUE(shownOverlay.empty());
    EXPECT_EQ(AllTiles().size(), 10u);
}

TEST_F(ClusterBrowserTest, SelectionCopyAndTheLimits)
{
    auto tiles = AllTiles();
    ASSERT_EQ(tiles.size(), 10u);
    EXPECT_FALSE(browser->SelectButton()->isEnabled());
    for (int i = 0; i < 4; ++i)
        browser->Select(tiles[size_t(i)]);
    EXPECT_TRUE(browser->SelectButton()->isEnabled());
    store->maxLocalAsset = 3;
    browser->SendSelectedAsset();
    EXPECT_EQ(browserToasts, std::vector<QString>{"TO_too_many_images"});
    EXPECT_EQ(browser->SelectedItems().size(), 4u) << "a refused copy keeps the selection";
    browser->Select(tiles[3]);
    browser->Select(tiles[2]);
    EXPECT_FALSE(tiles[2]->Highlighted());
    browser->SendSelectedAsset();
    Step(20);
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 2);
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(browser->SelectedItems().empty());
    EXPECT_FALSE(browser->SelectButton()->isEnabled()) << "the copy button follows the selection";

    // The phone layout stops at ten; a rebuild clears what was chosen.
    browser->phone = true;
    store->UpdateClusters();
    Step(40);
    tiles = AllTiles();
    for (auto* tile : tiles)
        browser->Select(tile);
    EXPECT_EQ(browser->SelectedItems().size(), 10u);
    browserToasts.clear();
    browser->phone = false;
    store->UpdateClusters();
    Step(2);
    EXPECT_TRUE(browser->SelectedItems().empty());
    EXPECT_FALSE(browser->SelectButton()->isEnabled());
}

TEST_F(ClusterBrowserTest, PhoneRefusesTheEleventhPicture)
{
    std::vector<ZipEntry> entries;
    for (int i = 0; i < 4; ++i)
        entries.push_back({QStringLiteral("Highres/q%1.png").arg(i), Png({20, 20})});
    ASSERT_TRUE(WriteZip(sources + "/More.zip", entries));
    RunToEnd(store->ImportClusterFromArchiveAsync({sources + "/More.zip"}, false, [](const Result&) {}));
    browser->phone = true;
    store->UpdateClusters();
    Step(60);
    const auto tiles = AllTiles();
    ASSERT_EQ(tiles.size(), 14u);
    for (size_t i = 0; i < 11; ++i)
        browser->Select(tiles[i]);
    EXPECT_EQ(browser->SelectedItems().size(), 10u);
    EXPECT_EQ(browserToasts, std::vector<QString>{"TO_too_many_images_selected"});
}

TEST_F(ClusterBrowserTest, FilterShowsMatchingSections)
{
    browser->Filter(QStringLiteral("bul"));
    const auto sections = browser->ShownSections();
    EXPECT_FALSE(sections[0]->isVisible());
    EXPECT_TRUE(sections[1]->isVisible());
    browser->Filter(QString());
    EXPECT_TRUE(sections[0]->isVisible());
}

TEST_F(ClusterBrowserTest, BrowserGoingAwayMidRebuildHidesItsOverlay)
{
    shownOverlay.clear();
    store->UpdateClusters();
    Step(2);
    ASSERT_TRUE(browser->IsRebuilding());
    browser.reset();
    Step(40);
    EXPECT_EQ(shownOverlay, (std::vector<bool>{true, false}));
}
