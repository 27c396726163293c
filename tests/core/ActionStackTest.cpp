/*
 * Checks the undo history, which keeps page snapshots in ten slot files used as a ring. The
 * fixture stands in for the page editor: a push asks the first hook for a page built from `state`,
 * and an undo or redo hands the loaded page to the second hook, which puts the number back. So
 * `state` tells which snapshot was loaded, and the undo count includes the snapshot now shown.
 * Undo cannot go below the first entry, so the tests select a page before they edit.
 */
#include "core/ActionStack.h"

#include "fixtures/StoreFixture.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace VEXO;
using namespace VEXO::Testing;
using Utilities::ActionStack;

// A page editor stand-in: the page's state is one number, each edit raises it by one.
class ActionStackTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        ring = std::make_unique<ActionStack>();
        // In order: build the page to store, take a loaded page back, and note an edit. Returning
        // null from the first makes the push fail.
        ring->SetPageHooks({
            [this]() -> std::shared_ptr<Serialization::PageData> {
                if (noPage)
                    return nullptr;
                auto page = std::make_shared<Serialization::PageData>();
                page->id = pageId;
                page->pageNumber = state;
                return page;
            },
            [this](std::shared_ptr<Serialization::PageData> page) { state = page->pageNumber; },
            [this] { ++changes; },
        });
    }
    void TearDown() override
    {
        // The hooks point at this fixture and the slot files lie under its data folder, so the
        // ring goes first.
        ring.reset();
        DataDirTest::TearDown();
    }
    // Selecting a page: the history is cleared and the base snapshot pushed.
    void SelectPage(int value)
    {
        state = value;
        // Without the clear, snapshots of the earlier selection would stay below the new base and
        // an undo could reach them.
        ActionStack::Clear();
        ActionStack::Push({}, {}, false);
    }
    void Edit(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // The number goes up before the push, because the push stores the state as it is at
            // that moment. The callbacks stay empty: undo restores from the snapshot.
            ++state;
            ActionStack::Push([] {}, [] {}, true);
        }
    }

    std::unique_ptr<ActionStack> ring;
    int state = 0;
    int changes = 0;
    bool noPage = false;
    QUuid pageId;
};

TEST_F(ActionStackTest, SlotsAndCursorAroundTheRing)
{
    EXPECT_EQ(ring->Path(), DataPath() + "/VEXOProjects/TMP");
    EXPECT_TRUE(QFileInfo(ring->Path()).isDir());
    ActionStack second;
    EXPECT_EQ(ActionStack::Instance(), ring.get()) << "a second ring does not take over";

    SelectPage(0);
    EXPECT_EQ(ring->Current(), 1) << "the first base snapshot after start-up goes to slot 1";
    EXPECT_EQ(ring->ShownSlot(), 1);
    Edit(12);
    EXPECT_EQ(changes, 12);
    EXPECT_EQ(ring->UndoCount(), 10u) << "ten snapshots can be returned to";
    // Slot 1 holds the base; the twelve edits fill 2 to 9, then 0 to 3, so the cursor ends on 13 %
    // 10 = 3.
    EXPECT_EQ(ring->Current(), (1 + 12) % 10) << "snapshots keep going round while the stack is full";

    ActionStack::Clear();
    EXPECT_EQ(ring->UndoCount(), 0u);
    EXPECT_EQ(ring->Current(), 3) << "the slot files and cursor stay";
    ActionStack::Push({}, {}, false);
    EXPECT_EQ(ring->Current(), 4);
    EXPECT_EQ(changes, 12) << "the base snapshot does not mark the page as edited";
}

TEST_F(ActionStackTest, UndoAndRedoWithoutHistoryDoNothing)
{
    SelectPage(5);
    // Having nothing to undo still returns true; false is for a snapshot that cannot be loaded.
    EXPECT_TRUE(ActionStack::Undo());
    EXPECT_TRUE(ActionStack::Redo());
    EXPECT_EQ(ring->UndoCount(), 1u);
    EXPECT_EQ(ring->RedoCount(), 0u);
    EXPECT_EQ(state, 5);
}

TEST_F(ActionStackTest, UndoRedoAndANewStepCutsTheRedos)
{
    SelectPage(0);
    Edit();
    ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(state, 0) << "back at the base snapshot";
    ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(state, 0) << "the base snapshot is the bottom";
    ASSERT_TRUE(ActionStack::Redo());
    EXPECT_EQ(state, 1);

    Edit(3); // 2, 3, 4
    ActionStack::Undo();
    ActionStack::Undo();
    EXPECT_EQ(state, 2);
    // The pushes so far took slots 1 to 5 and two undos lead back to slot 3, so the new step
    // writes slot 4 over the old redo.
    const int shown = ring->ShownSlot();
    Edit(); // 3 again, as a new step
    EXPECT_EQ(ring->RedoCount(), 0u) << "a new step drops every redo";
    EXPECT_EQ(ring->Current(), (shown + 1) % 10) << "it takes the slot after the one shown";
    EXPECT_TRUE(ActionStack::Redo());
    EXPECT_EQ(state, 3);
}

TEST_F(ActionStackTest, NineStepsBackAtMost)
{
    SelectPage(100);
    Edit(12); // 101 .. 112
    // Thirteen pushes into ten slots leave 103 to 112. The newest is the one shown, so nine undos
    // reach 103.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(state, 103) << "the nine snapshots written before the newest";
    ActionStack::Undo();
    EXPECT_EQ(state, 103) << "the tenth undo is ignored";
    for (int i = 0; i < 9; ++i)
        ActionStack::Redo();
    EXPECT_EQ(state, 112);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_TRUE(QFileInfo(ring->SlotPath(slot)).isFile()) << slot;
    EXPECT_EQ(ring->SlotPath(3), ring->Path() + "/3.vexo");
}

TEST_F(ActionStackTest, AnUnreadableSnapshotLeavesThePageAndHistoryAsTheyWere)
{
    SelectPage(0);
    Edit(2);
    // The slot just before the cursor, which is 9 when the cursor is at 0. Here the cursor is at
    // 3, so slot 2, holding state 1, is spoiled.
    QFile slot(ring->SlotPath(ring->Current() == 0 ? 9 : ring->Current() - 1));
    ASSERT_TRUE(slot.open(QIODevice::WriteOnly | QIODevice::Truncate));
    slot.write("not a page");
    slot.close();
    EXPECT_FALSE(ActionStack::Undo());
    EXPECT_EQ(state, 2);
    EXPECT_EQ(ring->UndoCount(), 3u);
    EXPECT_EQ(ring->RedoCount(), 0u);
}

// A push that cannot take its snapshot must record no step: an undo would otherwise load
// whatever the slot held before (another page, an earlier run).
TEST_F(ActionStackTest, AFailedSnapshotPushesNoStep)
{
    SelectPage(0);
    Edit(2);
    const int curr = ring->Current();
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    const QString next = ring->SlotPath((curr + 1) % 10);
    const Case cases[] = {
        {"no page", [&] { noPage = true; }, [&] { noPage = false; }},
        // A folder in the slot's place: the write cannot replace it.
        {"failed write",
         [&] {
             QFile::remove(next);
             QDir().mkpath(next + "/busy");
         },
         [&] { QDir(next).removeRecursively(); }},
    };
    for (const Case& c : cases) {
        c.breakIt();
        ++state;
        EXPECT_FALSE(ActionStack::Push([] {}, [] {}, true)) << c.what;
        c.mendIt();
        EXPECT_EQ(ring->UndoCount(), 3u) << c.what;
        EXPECT_EQ(ring->Current(), curr) << c.what;
        state = 2;
    }
    EXPECT_EQ(changes, 2) << "a push that records nothing does not mark the page edited";
    ASSERT_TRUE(ActionStack::Undo());
    EXPECT_EQ(state, 1);
}

TEST_F(ActionStackTest, UndoNeverLoadsASnapshotLeftByAnEarlierRun)
{
    SelectPage(40);
    Edit(3); // slots 1..4 now hold 40..43
    // The old ring must be gone before the new one is made: a plain assignment would construct the
    // second while the first is still the instance, and it would not take over.
    ring.reset();
    ring = std::make_unique<ActionStack>();
    ring->SetPageHooks({[this]() -> std::shared_ptr<Serialization::PageData> {
                            if (noPage)
                                return nullptr;
                            auto page = std::make_shared<Serialization::PageData>();
                            page->pageNumber = state;
                            return page;
                        },
                        [this](std::shared_ptr<Serialization::PageData> page) { state = page->pageNumber; },
                        {}});
    noPage = true; // the base snapshot of the new run fails
    SelectPage(0);
    noPage = false;
    // With the base push failed, this edit is the only entry, so the undo has nothing below it.
    Edit();
    ActionStack::Undo();
    EXPECT_EQ(state, 1) << "slot 1 still holds 40 from the earlier run";
}

TEST_F(ActionStackTest, UndoNeverLoadsAnotherPagesSnapshot)
{
    pageId = QUuid::createUuid();
    SelectPage(10);
    Edit(2);
    // Another page takes the ring without the editor clearing it first.
    pageId = QUuid::createUuid();
    state = 500;
    // Pushed without a clear, so only the changed id can tell the ring to drop the three entries
    // of the first page.
    ActionStack::Push({}, {}, false);
    EXPECT_EQ(ring->UndoCount(), 1u) << "a snapshot of another page starts its own history";
    ActionStack::Undo();
    EXPECT_EQ(state, 500);

    Edit();
    // A snapshot file replaced behind the ring's back, even by a readable page, is not loaded.
    Serialization::PageData stranger;
    stranger.pageNumber = 7;
    // Overwrites the slot before the one shown, where 500 is stored, with a well-formed page that
    // was given no id.
    ASSERT_TRUE(Serialization::SerialisationManager::SaveBinary(ring->SlotPath(ring->ShownSlot() == 0 ? 9 : ring->ShownSlot() - 1), stranger));
    EXPECT_FALSE(ActionStack::Undo());
    EXPECT_EQ(state, 501);
    EXPECT_EQ(ring->UndoCount(), 2u);
}
