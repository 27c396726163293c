/*
 * Checks how a panel takes items from its record, writes them back and gives them up again. The
 * round-trip tests build a record, open it, collect the page and compare text dumps, once directly
 * and once by way of a saved file. The other tests follow items into the shared pool of
 * ItemWrapperFactory when a panel is cleared or deleted, a page is switched or a picture is
 * deleted. Pooled items stay alive, which is why the tests may still look at them through old
 * pointers.
 */
#include "content/ContentFixture.h"

#include "core/serialization/SerialisationManager.h"

namespace VEXO::Testing {
namespace {

// A missing vector prints as "-", so it is not mistaken for one of zeros.
QString Vec(const std::shared_ptr<Serialization::Vector3Data>& v)
{
    return v ? QStringLiteral("(%1 %2 %3)").arg(v->x).arg(v->y).arg(v->z) : QStringLiteral("-");
}

// What a panel record says about its content, one line per record, for comparing.
QStringList Dump(const FrameData& f)
{
    // Lines follow the order of the record, so a dump also shows items that were reordered. A null
    // array and an empty one look the same here, as both give no lines.
    QStringList lines;
    if (f.assets)
        for (const auto& a : *f.assets) {
            const auto& t = a->transform;
            QString line = QStringLiteral("asset %1 %2 depth %3").arg(a->sourceId.toString(), a->itemId).arg(a->depth);
            if (t) {
                line += QStringLiteral(" at ") + Vec(t->position) + QStringLiteral(" scale ") + Vec(t->scale);
                // Four fixed decimals hide rounding in the quaternion: a turn of 90 degrees prints
                // 0.7071 for both z and w.
                if (t->rotation)
                    line += QStringLiteral(" turn (%1 %2 %3 %4)")
                                .arg(t->rotation->x, 0, 'f', 4)
                                .arg(t->rotation->y, 0, 'f', 4)
                                .arg(t->rotation->z, 0, 'f', 4)
                                .arg(t->rotation->w, 0, 'f', 4);
                if (t->dimension)
                    line += QStringLiteral(" size %1x%2").arg(t->dimension->x).arg(t->dimension->y);
            }
            // An empty list prints "links []" and a missing one prints nothing, which the
            // EmptyLinkListStays case depends on.
            if (a->linkedItemsIds)
                line += QStringLiteral(" links [") + QStringList(a->linkedItemsIds->begin(), a->linkedItemsIds->end()).join(',') + ']';
            lines << line;
        }
    if (f.texts)
        for (const auto& t : *f.texts)
            lines << QStringLiteral("text %1 '%2' %3 depth %4 size %5 area %6")
                         .arg(t->itemId, t->text, t->font)
                         .arg(t->depth)
                         .arg(t->fontSize)
                         .arg(t->area ? QStringLiteral("%1x%2").arg(t->area->width).arg(t->area->height) : QStringLiteral("-"));
    return lines;
}

struct RoundTripCase {
    const char* name;
    // Builds the panel's record from pictures of the store (a null id names a missing picture).
    std::function<void(FrameData&, const std::vector<QUuid>&)> build;
};

class FillCollectTest : public ContentTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(FillCollectTest, WhatThePanelRecordHoldsIsWrittenBackUnchanged)
{
    // The cases refer to these by index: p[0] is wide, p[1] is tall and p[2] is square.
    const std::vector<QUuid> pictures{AddPicture({300, 150}), AddPicture({90, 160}), AddPicture({64, 64})};
    QStringList before;
    auto page = OpenRow(2, [&](auto& frames) {
        GetParam().build(*frames[0], pictures);
        // Taken while the page is still being built, because opening it can write into the same
        // records.
        before = Dump(*frames[0]);
    });
    ASSERT_EQ(editor->Renderer()->Cases().size(), 2u);
    const auto written = editor->Renderer()->GetPageData();
    // Looks the panel up by its id, so the test does not depend on the order in which panels are
    // written.
    const auto frame = std::find_if(written->frames->begin(), written->frames->end(),
                                    [&](const auto& f) { return f->nodeId == Panel(0)->id; });
    ASSERT_NE(frame, written->frames->end());
    EXPECT_EQ(Dump(**frame), before);

    // And again through the page file and a fresh open of it.
    const QString path = DataPath() + QStringLiteral("/page.vexo");
    ASSERT_TRUE(Serialization::SerialisationManager::SaveBinary(path, *written));
    // Loaded into a new object, so nothing from the first page can stand in for data missing from
    // the file.
    auto reread = std::make_shared<PageData>();
    ASSERT_TRUE(Serialization::SerialisationManager::LoadBinary(path, *reread));
    editor->SelectPage(reread);
    const auto again = editor->Renderer()->GetPageData();
    const auto frame2 = std::find_if(again->frames->begin(), again->frames->end(),
                                     [&](const auto& f) { return f->nodeId == Panel(0)->id; });
    ASSERT_NE(frame2, again->frames->end());
    // Compared with the very first dump, so a value lost in the file or altered by the second
    // opening shows up here.
    EXPECT_EQ(Dump(**frame2), before);
}

// A text record with a fixed area of 60 x 25 and an empty transform; position, scale and rotation
// keep their defaults.
std::shared_ptr<TextData> Text(const QString& id, const QString& words, int depth)
{
    auto t = std::make_shared<TextData>();
    t->itemId = id;
    t->text = words;
    t->depth = depth;
    t->area = std::make_shared<Serialization::TextArea>();
    t->area->width = 60;
    t->area->height = 25;
    t->transform = std::make_shared<Serialization::TransformData>();
    return t;
}

const RoundTripCase kRoundTrips[] = {
    {"Empty", [](FrameData&, const auto&) {}},
    {"OnePicture",
     [](FrameData& f, const auto& p) { f.assets->push_back(ContentTest::Placed(p[0], {10, -5, 0}, 0, "a-1")); }},
    {"ThreePicturesOutOfDepthOrder",
     [](FrameData& f, const auto& p) {
         // The depths are 2, 0 and 1 while the ids run in order. The record has to come back in
         // its own order, not sorted by depth.
         f.assets->push_back(ContentTest::Placed(p[0], {-40, 20, 0}, 2, "a-1"));
         f.assets->push_back(ContentTest::Placed(p[1], {0, 0, 0}, 0, "a-2", {-1, 1, 1}));
         f.assets->push_back(ContentTest::Placed(p[2], {30, -10, 0}, 1, "a-3", {1, -1, 1}, 90, {64, 64}));
     }},
    {"TheSamePictureTwiceTurnedAndMirrored",
     [](FrameData& f, const auto& p) {
         f.assets->push_back(ContentTest::Placed(p[0], {0, 0, 0}, 0, "a-1", {-1, -1, 1}, 180));
         // Fractions in the stored size must survive, so it cannot be rounded or taken anew from
         // the picture.
         f.assets->push_back(ContentTest::Placed(p[0], {5, 5, 0}, 1, "a-2", {1, 1, 1}, -90, {33.5, 12.25}));
     }},
    {"PictureMissingFromTheStoreStays",
     [](FrameData& f, const auto& p) {
         f.assets->push_back(ContentTest::Placed(p[0], {0, 0, 0}, 0, "a-1"));
         // No picture in the store has this id. The record must still be written back whole, or
         // saving the page would lose the reference.
         f.assets->push_back(ContentTest::Placed(QUuid::createUuid(), {20, 20, 0}, 1, "gone", {1, 1, 1}, 0, {50, 40}));
     }},
    {"BubbleWithLinkedTextsKeptWhole",
     [](FrameData& f, const auto& p) {
         auto bubble = ContentTest::Placed(p[1], {0, 0, 0}, 0, "bubble");
         bubble->linkedItemsIds = Serialization::ArrayOf<QString>{"t-1", "t-2"};
         f.assets->push_back(bubble);
         // Depth 3 leaves 1 and 2 free for the two texts, so pictures and texts share one depth
         // order without gaps.
         f.assets->push_back(ContentTest::Placed(p[0], {0, 0, 0}, 3, "front"));
         f.texts->push_back(Text("t-1", "Hello!", 1));
         f.texts->push_back(Text("t-2", "Who is there?", 2));
     }},
    {"EmptyLinkListStays",
     [](FrameData& f, const auto& p) {
         auto a = ContentTest::Placed(p[0], {0, 0, 0}, 0, "a-1");
         a->linkedItemsIds = Serialization::ArrayOf<QString>{};
         f.assets->push_back(a);
     }},
};

INSTANTIATE_TEST_SUITE_P(Panels, FillCollectTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, RecordWithoutIdGetsOneWrittenIntoItAndKeepsIt)
{
    const QUuid p = AddPicture({100, 100});
    auto fresh = Placed(p, {}, 0);
    auto named = Placed(p, {}, 1, "kept-id");
    OpenRow(1, [&](auto& frames) {
        frames[0]->assets->push_back(fresh);
        frames[0]->assets->push_back(named);
    });
    // The test still holds the same record that the page was given, so an id found here was
    // written into it and not just kept by the item.
    EXPECT_FALSE(fresh->itemId.isEmpty());
    // QUuid is null for text it cannot parse, so this shows that the new id is a proper UUID.
    EXPECT_FALSE(QUuid(fresh->itemId).isNull()) << fresh->itemId.toStdString();
    EXPECT_EQ(Picture(0, 0)->ItemId(), fresh->itemId);
    EXPECT_EQ(Picture(0, 1)->ItemId(), QStringLiteral("kept-id"));
}

TEST_F(ContentTest, PlaceholderIsDrawnWhereTheMissingPictureWas)
{
    OpenRow(1, [&](auto& frames) { frames[0]->assets->push_back(Placed(QUuid::createUuid(), {0, 0, 0}, 0, "gone")); });
    ASSERT_EQ(Panel(0)->Content()->AssetList().size(), 1u);
    EXPECT_TRUE(Picture(0, 0)->IsPlaceholder());
    EXPECT_TRUE(Picture(0, 0)->IsActive());
    EXPECT_EQ(Picture(0, 0)->RectSize(), QSizeF(120, 80)); // the stored size, not the placeholder's
}

// Clearing a panel: texts from the last to the first, then pictures from the last to the first.
TEST_F(ContentTest, ClearingPoolsTextsBeforePicturesEachFromTheLast)
{
    QStringList left;
    QGraphicsRectItem anchor;
    CaseContent content(&anchor);
    auto* bubble = new AssetItem();
    auto* other = new AssetItem();
    // The items join the panel before they are bound to their records.
    content.receiveAsset(bubble);
    content.receiveAsset(other);
    bubble->SetContent(std::any(Placed(AddPicture({50, 50}), {}, 0, "bubble")));
    other->SetContent(std::any(Placed(AddPicture({50, 50}), {}, 1, "other")));
    // Both stubs get the same list, which collects their ids in the order they leave.
    auto* t1 = new FollowerStub("t-1", &left);
    auto* t2 = new FollowerStub("t-2", &left);
    for (Item* i : std::vector<Item*>{bubble, other, t1, t2}) {
        i->setParentItem(&anchor);
        // Items have to be active before the signals are connected: then the first change of
        // visibility recorded is the one caused by pooling.
        i->SetActive(true);
    }
    content.receiveText(t1);
    content.receiveText(t2);
    bubble->AddLinkedItem(t1);
    bubble->AddLinkedItem(t2);
    std::vector<AssetItem*> pooled;
    QObject::connect(bubble, &QGraphicsObject::visibleChanged, [&] { pooled.push_back(bubble); });
    QObject::connect(other, &QGraphicsObject::visibleChanged, [&] { pooled.push_back(other); });
    // Runs when t-2 is hidden, at which point no picture may have been pooled yet.
    QObject::connect(t2, &QGraphicsObject::visibleChanged, [&] { EXPECT_TRUE(pooled.empty()); });

    content.ClearContent();
    EXPECT_EQ(left, (QStringList{"t-2", "t-1"}));
    // The bubble was received first and so goes last.
    EXPECT_EQ(pooled, (std::vector<AssetItem*>{other, bubble}));
    EXPECT_TRUE(content.AssetList().empty());
    EXPECT_TRUE(content.TextList().empty());
    EXPECT_TRUE(bubble->LinkedItems().empty()); // left its panel: no followers
    ASSERT_NE(ItemWrapperFactory::Instance(), nullptr);
    EXPECT_EQ(ItemWrapperFactory::Instance()->PooledAssets(), 2u);
    EXPECT_EQ(ItemWrapperFactory::Instance()->PooledTexts(), 2u);

    content.ClearContent(); // an empty panel: nothing happens
    // The count is unchanged, so clearing twice does not put an item into the pool a second time.
    EXPECT_EQ(ItemWrapperFactory::Instance()->PooledAssets(), 2u);
}

TEST_F(ContentTest, PooledItemsAreHandedOutAgainForgettingTheirRecordButKeepingTheirScale)
{
    const QUuid p = AddPicture({80, 40});
    OpenRow(1, [&](auto& frames) { frames[0]->assets->push_back(Placed(p, {}, 0, "first", {-1, 1, 1})); });
    AssetItem* item = Picture(0, 0);
    // Switching the page is what sends the item to the pool.
    editor->SelectPage(EditorWorkspace::RowsPage({1}));
    EXPECT_FALSE(item->IsActive());
    AssetItem* again = ItemWrapperFactory::GetAssetItem();
    // The same object comes back, so an old pointer to a pooled item may later refer to a
    // different picture.
    EXPECT_EQ(again, item);
    EXPECT_TRUE(again->ItemId().isEmpty());
    EXPECT_EQ(again->Content(), nullptr);
    // The mirrored scale from the last use is still there, so whoever takes an item from the pool
    // must set the scale.
    EXPECT_EQ(again->LocalScale(), QVector3D(-1, 1, 1));
    // Hands the item back so that it does not stay in use after the test.
    ItemWrapperFactory::ReturnItem(again);
}

TEST_F(ContentTest, DeletingAPicturePoolsItOnlyInItsOwnPanelAndItsKeptTextsGoWithIt)
{
    const QUuid p = AddPicture({80, 40});
    OpenRow(2, [&](auto& frames) {
        auto bubble = Placed(p, {}, 0, "bubble");
        // Links the bubble to t-1 alone; t-free sits in the same panel without a link and has to
        // outlive it.
        bubble->linkedItemsIds = Serialization::ArrayOf<QString>{"t-1"};
        frames[0]->assets->push_back(bubble);
        frames[0]->texts->push_back(Text("t-1", "Hi", 1));
        frames[0]->texts->push_back(Text("t-free", "Narrator", 2));
        frames[1]->assets->push_back(Placed(p, {}, 0, "neighbour"));
    });
    Picture(0, 0)->Delete();
    EXPECT_TRUE(Panel(0)->Content()->AssetList().empty());
    // The neighbour shows the same picture. Deleting an item affects that item, while removing the
    // picture from the library would take both.
    EXPECT_EQ(Panel(1)->Content()->AssetList().size(), 1u);
    // Read from the panel's record, because that is what gets saved: t-1 must be gone from it
    // along with the bubble.
    const auto f = Panel(0)->GetFrameData();
    ASSERT_TRUE(f->texts);
    ASSERT_EQ(f->texts->size(), 1u);
    EXPECT_EQ(f->texts->front()->itemId, QStringLiteral("t-free"));
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// A deleted panel's pictures leave with it: pooled, inactive, no longer deleted by the library.
TEST_F(ContentTest, DeletingAPanelPoolsItsPictures)
{
    const QUuid p = AddPicture({60, 60});
    OpenRow(2, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(p, {}, 0, "gone-with-panel"));
        frames[1]->assets->push_back(Placed(p, {}, 0, "stays"));
    });
    AssetItem* leaving = Picture(0, 0);
    // Counted beforehand and compared as a difference, so items already in the pool do not matter.
    const std::size_t pooled = ItemWrapperFactory::Instance()->PooledAssets();
    Panel(0)->Delete();
    ASSERT_EQ(editor->Renderer()->Cases().size(), 1u);
    EXPECT_FALSE(leaving->IsActive());
    EXPECT_EQ(ItemWrapperFactory::Instance()->PooledAssets(), pooled + 1);
    // With the first panel gone, index 0 means the panel that was second, and its picture is
    // untouched although it shows the same library picture.
    EXPECT_EQ(Picture(0, 0)->ItemId(), QStringLiteral("stays"));
}

} // namespace
} // namespace VEXO::Testing
