/*
 * Checks the asset panel against a store filled with small pictures: which tiles it shows, how it
 * filters them, and what selecting a tile does. Records are added through the store and reach the
 * panel without a call from the test, the online flag deciding in which of two sections a tile
 * appears. The tests then read the shown tiles, the title text and the selection back from the
 * panel. Tiles are reused between refreshes, so the pool's size and the number of records may
 * differ.
 */
#include "AssetFixture.h"

#include "assets/library/AssetDisplay.h"
#include "assets/library/AssetSourceItem.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::AssetDisplay;
using Serialization::AssetSourceData;

namespace {

QStringList Names(const std::vector<Editor::AssetSourceItem*>& tiles)
{
    QStringList names;
    for (auto* tile : tiles)
        names << tile->Name();
    return names;
}

} // namespace

class LibraryPanelTest : public AssetStoreTest {
protected:
    // Stores a 30 by 20 picture under the given name and returns its id, which is read only after
    // the store has taken the record.
    QUuid Add(const QString& file, bool online = false, const QString& title = {}, const QString& author = {},
              const QString& link = {})
    {
        AssetSourceData record;
        record.sourceAdress = file;
        record.isLorvane = online;
        record.title = title;
        record.author = author;
        record.arklink = link;
        QImage picture(30, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(store->AddNewLocalAsset(record, picture));
        return record.id;
    }
};

TEST_F(LibraryPanelTest, SectionsFilterAndMissingFiles)
{
    AssetDisplay panel;
    panel.show();
    for (const char* name : {"Cat.png", "cat2.png", "dog.png"})
        Add(QString::fromLatin1(name));
    Add("map.png", true);
    Add("cat3.png", true);
    // Tiles keep the order in which the pictures were added; they are not sorted by name.
    EXPECT_EQ(Names(panel.ShownTiles(false)), (QStringList{"Cat.png", "cat2.png", "dog.png"}));
    EXPECT_EQ(Names(panel.ShownTiles(true)), (QStringList{"map.png", "cat3.png"}));
    panel.findChild<QLineEdit*>("AssetNameFilter")->setText("cat");
    EXPECT_EQ(Names(panel.ShownTiles(false)), QStringList{"cat2.png"}) << "the filter is case-sensitive";
    EXPECT_EQ(Names(panel.ShownTiles(true)), QStringList{"cat3.png"});
    panel.findChild<QLineEdit*>("AssetNameFilter")->setText("dog");
    EXPECT_TRUE(panel.findChild<QWidget*>("LorvanePanel")->isHidden()) << "an online section with nothing shown hides";
    // Left in place, "dog" would hide the tiles that the last check expects.
    panel.findChild<QLineEdit*>("AssetNameFilter")->clear();

    // A picture whose file went is removed after the walk, the others stay.
    ASSERT_TRUE(QFile::remove(LocalPath() + "/dog.png"));
    toasts.clear();
    panel.Refresh();
    // Five were added and one is gone.
    EXPECT_EQ(store->LocalAssetsDictionary().Count(), 4);
    EXPECT_EQ(ToastKeys(), std::vector<QString>{"TO_image_deletion"});
    EXPECT_EQ(Names(panel.ShownTiles(false)), (QStringList{"Cat.png", "cat2.png"}));
    EXPECT_EQ(panel.Pool().size(), 5u) << "tiles are pooled, never destroyed by a refresh";
}

TEST_F(LibraryPanelTest, CreditsAndOnlyWebLinks)
{
    AssetDisplay panel;
    std::vector<QUrl> opened;
    // Replaces the opening of a browser, so the test can record which addresses got through.
    panel.openUrl = [&](const QUrl& url) { opened.push_back(url); };
    panel.show();
    Add("a.png", true, "Map", "", "https://example.org/ark:/1");
    Add("b.png", true, "Bad", "Ann", "file:///etc/passwd");
    Add("c.png", false, "", "Ann");
    const auto tiles = panel.ShownTiles(true);
    ASSERT_EQ(tiles.size(), 2u);
    tiles[0]->Select();
    EXPECT_EQ(panel.TitleText(), "Map - SB_author_unknown") << "an empty author is told as unknown";
    panel.GotoLink();
    tiles[1]->Select();
    EXPECT_FALSE(tiles[0]->IsSelected()) << "one tile at a time";
    EXPECT_EQ(panel.TitleText(), "Bad - Ann");
    // This tile carries a file: address, so the call must add nothing to `opened`.
    panel.GotoLink();
    ASSERT_EQ(opened.size(), 1u) << "only http and https links open";
    EXPECT_EQ(opened[0].toString(), "https://example.org/ark:/1");
    // This picture has an author but no title, and the title is what decides.
    panel.ShownTiles(false)[0]->Select();
    EXPECT_TRUE(panel.TitleText().isEmpty()) << "a picture without a title shows no details";
    projects->CloseActiveProject();
    EXPECT_EQ(panel.SelectedAsset(), nullptr) << "closing the project clears the selection";
}
