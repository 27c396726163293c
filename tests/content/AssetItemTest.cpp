/*
 * Tests picture items in a panel: the size taken from the bound picture, the layer, mirror and
 * turn commands with undo, the followers linked to an item, and removal through the library. Most
 * tests open a page with OpenRow, fetch items with Picture(panel, index) and then read either the
 * item or the page data written back from it. Undo steps are counted against a number taken after
 * the page is open, so whatever opening adds does not matter.
 */
#include "content/ContentFixture.h"

#include <cmath>

namespace VEXO::Testing {
namespace {

struct SizeCase {
    QSize texture;
    float zoom;
    QSizeF expected;
};

class PictureSizeTest : public ContentTest, public ::testing::WithParamInterface<SizeCase> {};

// The longer side at most 200 units at case zoom 1, the other side truncated; divided by the zoom.
TEST_P(PictureSizeTest, BoundPictureTakesItsSizeFromThePicture)
{
    const SizeCase c = GetParam();
    const QUuid p = AddPicture(c.texture);
    auto saved = Item::pageRenderZoom;
    // The zoom is a static hook shared by all items, so it is swapped just for the binding. The
    // lambda refers to the local `c`, and leaving it installed would leave a dangling reference
    // for later tests. The size is checked after the hook is restored, so it has to be fixed while
    // binding.
    Item::pageRenderZoom = [&] { return c.zoom; };
    AssetItem item;
    auto record = std::make_shared<AssetData>();
    record->sourceId = p;
    item.SetContent(std::any(record));
    Item::pageRenderZoom = saved;
    EXPECT_EQ(item.RectSize(), c.expected);
    EXPECT_FALSE(item.IsPlaceholder());
}

// In the last case 301 is brought to 200 and the other side is 200 * 200 / 301 = 132.9, cut to
// 132. With zoom 2 the 200 x 100 of the first case is halved.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeTest,
                         ::testing::Values(SizeCase{{300, 150}, 1, {200, 100}}, SizeCase{{150, 300}, 1, {100, 200}},
                                           SizeCase{{120, 90}, 1, {120, 90}}, SizeCase{{3, 2}, 1, {3, 2}},
                                           SizeCase{{300, 150}, 2, {100, 50}}, SizeCase{{301, 200}, 1, {200, 132}}));

TEST_F(ContentTest, RecordOfAnotherTypeOrNoneIsIgnored)
{
    AssetItem item;
    // Three kinds of unusable content: a record of another type, an empty std::any, and a null
    // pointer of the right type. None of them may bind.
    item.SetContent(std::any(std::make_shared<TextData>()));
    item.SetContent(std::any());
    item.SetContent(std::any(std::shared_ptr<AssetData>()));
    EXPECT_EQ(item.Content(), nullptr);
    EXPECT_TRUE(item.ItemId().isEmpty());
}

// Where each picture of the panel is, read from the written-back page.
struct Placement {
    int depth;
    QVector3D scale;
    float turn;
    bool operator==(const Placement& o) const
    {
        // Turns are compared modulo a full circle, so 270 and -90 are equal: their difference of
        // 360 has the remainder 0. Depth and scale have to match exactly.
        return depth == o.depth && scale == o.scale && std::abs(std::remainder(turn - o.turn, 360.f)) < 0.01f;
    }
};
// Lets a failed comparison print readable values.
std::ostream& operator<<(std::ostream& os, const Placement& p)
{
    return os << "depth " << p.depth << " scale (" << p.scale.x() << ", " << p.scale.y() << ") turn " << p.turn;
}

struct OperationCase {
    const char* name;
    // A pointer to the member function, so one test body can run all the commands.
    void (AssetItem::*operation)();
    int target;                          // which of the pictures a, b, c (depths 0, 1, 2)
    std::map<QString, Placement> after;  // what changes; the others stay
};

class PictureOperationTest : public ContentTest, public ::testing::WithParamInterface<OperationCase> {
protected:
    // Reads the placements from the page data and not from the items, keyed by item id, so
    // pictures can be compared after undo and redo without holding pointers to them.
    std::map<QString, Placement> State()
    {
        std::map<QString, Placement> state;
        const auto page = editor->Renderer()->GetPageData();
        for (const auto& f : *page->frames)
            for (const auto& a : *f->assets) {
                const QQuaternion q = a->transform->rotation->AsQuaternion();
                float pitch, yaw, roll;
                // The turn in the picture plane is the one about the z axis, which Qt calls roll.
                q.getEulerAngles(&pitch, &yaw, &roll);
                state[a->itemId] = {a->depth, a->transform->scale->AsVector3(), roll};
            }
        return state;
    }
};

TEST_P(PictureOperationTest, IsOneUndoStepThatUndoAndRedoReplay)
{
    const OperationCase c = GetParam();
    const QUuid p = AddPicture({100, 60});
    OpenRow(1, [&](auto& frames) {
        // Gives pictures a, b and c at x = 0, 20 and 40 with depths 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            frames[0]->assets->push_back(Placed(p, {float(i * 20), 0, 0}, i, QString(QChar('a' + i))));
    });
    const auto initial = State();
    auto expected = initial;
    // Entries in `after` replace the initial ones, so a picture that moves without being named in
    // the case also fails the comparison.
    for (const auto& [id, placement] : c.after)
        expected[id] = placement;
    const std::size_t steps = ring->UndoCount();

    AssetItem* target = Picture(0, c.target);
    (target->*c.operation)();
    // Holds for the cases that change nothing too: a MoveBack at depth 0 still adds a step.
    EXPECT_EQ(ring->UndoCount(), steps + 1);
    EXPECT_EQ(State(), expected);

    ASSERT_TRUE(Utilities::ActionStack::Undo());
    EXPECT_EQ(State(), initial);
    ASSERT_TRUE(Utilities::ActionStack::Redo());
    EXPECT_EQ(State(), expected);
}

// Has to stay above the table, which copies it during static initialisation; within one file that
// runs from top to bottom.
const QVector3D kOne(1, 1, 1);
// Depth 0 is the back. MoveLast and MoveBack go towards it, MoveFront and MoveFirst away from it,
// and the pictures passed over shift by one. For example, MoveFirst on a turns the order a, b, c
// into b, c, a, so a gets 2, b gets 0 and c gets 1. A left turn counts as +90.
const OperationCase kOperations[] = {
    {"MoveLastOfTheMiddle", &AssetItem::MoveLast, 1, {{"a", {1, kOne, 0}}, {"b", {0, kOne, 0}}}},
    {"MoveBackOfTheMiddle", &AssetItem::MoveBack, 1, {{"a", {1, kOne, 0}}, {"b", {0, kOne, 0}}}},
    {"MoveBackOfTheFirstChangesNothing", &AssetItem::MoveBack, 0, {}},
    {"MoveFrontOfTheMiddle", &AssetItem::MoveFront, 1, {{"b", {2, kOne, 0}}, {"c", {1, kOne, 0}}}},
    {"MoveFrontOfTheLastChangesNothing", &AssetItem::MoveFront, 2, {}},
    {"MoveFirstOfTheFirst", &AssetItem::MoveFirst, 0, {{"a", {2, kOne, 0}}, {"b", {0, kOne, 0}}, {"c", {1, kOne, 0}}}},
    {"MirrorX", &AssetItem::MirrorX, 1, {{"b", {1, {-1, 1, 1}, 0}}}},
    {"MirrorY", &AssetItem::MirrorY, 2, {{"c", {2, {1, -1, 1}, 0}}}},
    {"RotateLeft", &AssetItem::RotateLeft, 0, {{"a", {0, kOne, 90}}}},
    {"RotateRight", &AssetItem::RotateRight, 0, {{"a", {0, kOne, -90}}}},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Operations, PictureOperationTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, TwoMirrorsRestoreThePictureAndMakeTwoSteps)
{
    OpenRow(1, [&](auto& frames) { frames[0]->assets->push_back(Placed(AddPicture({40, 40}), {}, 0, "a")); });
    const std::size_t steps = ring->UndoCount();
    Picture(0, 0)->MirrorX();
    Picture(0, 0)->MirrorX();
    // Equal commands in a row are not merged, even though together they change nothing.
    EXPECT_EQ(ring->UndoCount(), steps + 2);
    EXPECT_EQ(Picture(0, 0)->LocalScale(), QVector3D(1, 1, 1));
}

TEST_F(ContentTest, APictureThatLeftItsPanelIgnoresCommands)
{
    OpenRow(1, [&](auto& frames) { frames[0]->assets->push_back(Placed(AddPicture({40, 40}), {}, 0, "a")); });
    // The pointer is kept across the page switch on purpose: the item goes inactive but still
    // exists, so a late command can reach it.
    AssetItem* old = Picture(0, 0);
    old->Select(true);
    editor->SelectPage(EditorWorkspace::RowsPage({2})); // page switch
    EXPECT_FALSE(old->IsActive());
    EXPECT_FALSE(old->isSelected);
    const std::size_t steps = ring->UndoCount();
    old->RotateLeft();
    old->MoveFirst();
    EXPECT_EQ(ring->UndoCount(), steps);
    EXPECT_EQ(old->LocalRotation(), QQuaternion());
}

// Sending a bubble to the back sends each of its texts to the back too, in follower order, so
// the last-linked text ends first; to the front, the texts end in front of the picture.
TEST_F(ContentTest, FollowersRepeatLayerOperationsAfterTheStep)
{
    OpenRow(1, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(AddPicture({40, 40}), {}, 0, "back"));
        frames[0]->assets->push_back(Placed(AddPicture({40, 40}), {}, 1, "bubble"));
    });
    AssetItem* bubble = Picture(0, 1);
    auto* t1 = new FollowerStub("t-1", nullptr);
    auto* t2 = new FollowerStub("t-2", nullptr);
    for (FollowerStub* t : {t1, t2}) {
        t->setParentItem(Panel(0)->ContentAnchor());
        // Puts the new text at the end, so the order starts as back, bubble, t-1, t-2.
        t->SetSiblingIndex(t->SiblingCount() - 1);
        t->SetActive(true);
        Panel(0)->Content()->receiveText(t);
        bubble->AddLinkedItem(t);
    }
    // The bubble goes to index 0 first, then t-1 goes below it, then t-2 below that: t-2, t-1,
    // bubble, back.
    bubble->MoveLast();
    EXPECT_EQ(t2->SiblingIndex(), 0);
    EXPECT_EQ(t1->SiblingIndex(), 1);
    EXPECT_EQ(bubble->SiblingIndex(), 2);
    // The bubble goes to the end, then t-1 and t-2 follow in turn, which leaves back, bubble, t-1,
    // t-2.
    bubble->MoveFirst();
    EXPECT_EQ(bubble->SiblingIndex(), 1);
    EXPECT_EQ(t1->SiblingIndex(), 2);
    EXPECT_EQ(t2->SiblingIndex(), 3);

    // A follower that left the panel is dropped at the next notification and never written.
    Panel(0)->Content()->removeText(t1);
    // The mirror command serves as the next notification. Afterwards t-1 must be gone from the
    // item's list and also from the ids in its record, or it would be written back with the page.
    bubble->MirrorX();
    EXPECT_EQ(bubble->LinkedItems().size(), 1u);
    EXPECT_EQ(bubble->GetData()->linkedItemsIds->size(), 1u);

    bubble->Delete();
    EXPECT_TRUE(t2->deletedBySource);
}

TEST_F(ContentTest, PictureFollowerTakesTheSourcesChangeOfPlacementWithinTheFrame)
{
    OpenRow(1, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(AddPicture({40, 40}), {0, 0, 0}, 0, "source"));
        frames[0]->assets->push_back(Placed(AddPicture({40, 40}), {10, 10, 0}, 1, "follower"));
    });
    AssetItem* source = Picture(0, 0);
    AssetItem* follower = Picture(0, 1);
    source->AddLinkedItem(follower);
    // A step with the source at rest, so that the move below is measured from (0, 0, 0).
    Step();
    source->SetLocalPosition({5, -3, 0});
    Step();
    // The follower takes the difference and not the position: (10, 10) + (5, -3) = (15, 7).
    EXPECT_EQ(follower->LocalPosition(), QVector3D(15, 7, 0));

    LogCapture log;
    // Without the remembered placement of the source there is nothing to take a difference from,
    // so the follower stays at (15, 7) instead of going back to (10, 10), and the missing key is
    // logged.
    follower->PreviousTransforms().clear();
    source->SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_EQ(follower->LocalPosition(), QVector3D(15, 7, 0));
    EXPECT_TRUE(log.Contains(QStringLiteral("Key \"source\" not found")));
}

TEST_F(ContentTest, RemovingALibraryPictureDeletesEveryItemShowingItButNotPlaceholders)
{
    const QUuid used = AddPicture({40, 40});
    const QUuid other = AddPicture({40, 40});
    OpenRow(2, [&](auto& frames) {
        frames[0]->assets->push_back(Placed(used, {}, 0, "one"));
        frames[0]->assets->push_back(Placed(used, {}, 1, "two"));
        frames[0]->assets->push_back(Placed(other, {}, 2, "other"));
        // A fresh id that the store does not know, so this item shows a placeholder.
        frames[1]->assets->push_back(Placed(QUuid::createUuid(), {}, 0, "placeholder"));
    });
    ASSERT_TRUE(store->RemoveLocalAsset(used));
    ASSERT_EQ(Panel(0)->Content()->AssetList().size(), 1u);
    // Index 0 was "one" before the removal; the list has closed up.
    EXPECT_EQ(Picture(0, 0)->ItemId(), QStringLiteral("other"));
    EXPECT_EQ(Panel(1)->Content()->AssetList().size(), 1u);
}

} // namespace
} // namespace VEXO::Testing
