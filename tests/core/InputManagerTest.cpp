/*
 * Checks the input manager's handler stacks, one per action, and the rules that turn one frame's
 * key state into actions. Fixture tests push handlers that append a letter to a shared string, so
 * the string records which handlers ran and in what order. Subscribing and unsubscribing are
 * static calls that reach the current manager instance, so a manager has to exist first. Key
 * handling is tested by two routes: a table compares computed action lists without a manager, and
 * a fixture test leaves keys pending and steps a frame to deliver them.
 */
#include "core/InputManager.h"

#include "support/TempDataDir.h"

#include <string>

using namespace VEXO;
using Action = InputManager::InputAction;
using Keys = InputManager::KeyFrame;

namespace {

class InputManagerTest : public Testing::DataDirTest {
protected:
    InputManager manager;
    std::string calls;

    // Dropping the returned token leaves the handler on its stack; some tests below rely on that.
    // The handler holds the fixture by pointer and its mark by value.
    InputManager::Token Push(Action action, char mark)
    {
        return InputManager::Subscribe([this, mark] { calls += mark; }, action);
    }
};

TEST_F(InputManagerTest, OnlyTheTopHandlerRunsAndRemovalByTokenUncoversTheOneBelow)
{
    const auto first = Push(Action::Confirm, 'a');
    const auto second = Push(Action::Confirm, 'b');
    manager.CallAction(Action::Confirm);
    EXPECT_EQ(calls, "b");

    InputManager::UnSubscribe(second);
    manager.CallAction(Action::Confirm);
    EXPECT_EQ(calls, "ba");

    InputManager::UnSubscribe(first);
    EXPECT_FALSE(manager.CallAction(Action::Confirm)) << "an empty stack does nothing";
    InputManager::UnSubscribe(first); // twice: nothing
    // A default-made token names no handler, so removing it must leave the stacks alone too.
    InputManager::UnSubscribe({});
    EXPECT_EQ(calls, "ba");
}

TEST_F(InputManagerTest, RemovingAHandlerBelowTheTopKeepsTheTop)
{
    // An alert over the editor: the editor lets go first, the alert stays on top.
    const auto editor = Push(Action::Abort, 'e');
    const auto alert = Push(Action::Abort, 'a');
    InputManager::UnSubscribe(editor);
    manager.CallAction(Action::Abort);
    EXPECT_EQ(calls, "a");
    EXPECT_EQ(manager.StackSize(Action::Abort), 1u);
    InputManager::UnSubscribe(alert);
    EXPECT_EQ(manager.StackSize(Action::Abort), 0u);
}

TEST_F(InputManagerTest, StacksAreSeparatePerActionAndExistFromConstruction)
{
    Push(Action::Save, 's');
    Push(Action::ZoomIn, 'z');
    // Other actions have handlers here, yet the call reports false because only the stack of the
    // requested action counts.
    EXPECT_FALSE(manager.CallAction(Action::Undo));
    manager.CallAction(Action::ZoomIn);
    manager.CallAction(Action::Save);
    EXPECT_EQ(calls, "zs");
    // Casting 0 to ActionCount - 1 gives a stack even for actions nobody subscribed to;
    // ActionCount itself is the first value out of range and gives none.
    for (int i = 0; i < InputManager::ActionCount; ++i)
        EXPECT_TRUE(manager.GetStack(static_cast<Action>(i)).has_value());
    EXPECT_FALSE(manager.GetStack(static_cast<Action>(InputManager::ActionCount)).has_value());
    EXPECT_EQ(manager.GetStack(Action::Save)->size(), 1u);
}

TEST_F(InputManagerTest, HandlerMayRemoveItselfWhileRunning)
{
    // Declared before the handler because the lambda captures it by reference and reads it only
    // when run, after Subscribe has returned and filled it in.
    InputManager::Token self;
    Push(Action::Confirm, 'a');
    self = InputManager::Subscribe([&] { calls += 'b'; InputManager::UnSubscribe(self); }, Action::Confirm);
    manager.CallAction(Action::Confirm);
    // The first call ran 'b', which removed itself, so this one reaches 'a' and the record reads
    // "ba".
    manager.CallAction(Action::Confirm);
    EXPECT_EQ(calls, "ba");
}

TEST(InputManagerInstance, FirstManagerOnlyAndNoStacksWithoutOne)
{
    EXPECT_FALSE(InputManager::Subscribe([] {}, Action::Confirm).Valid()) << "no manager yet";
    InputManager first;
    {
        // The inner manager neither takes over as the instance nor clears it when it is destroyed.
        InputManager second;
        EXPECT_EQ(InputManager::Instance(), &first);
    }
    EXPECT_EQ(InputManager::Instance(), &first);
    const auto token = InputManager::Subscribe([] {}, Action::Confirm);
    EXPECT_TRUE(token.Valid());
    EXPECT_EQ(first.StackSize(Action::Confirm), 1u);
}

TEST(InputManagerKeys, KeysOfOneFrameFireTheirActionsInOrder)
{
    struct Case {
        const char* name;
        Keys keys;
        std::vector<Action> expected;
    };
    auto keys = [](auto set) { Keys k; set(k); return k; };
    // Rows with several keys pin the precedence: confirm beats abort, undo beats redo, and one
    // arrow wins in the order up, down, left, right. Keys of different groups all fire, in the
    // order confirm, save, undo, delete, move.
    const Case cases[] = {
        {"nothing", Keys{}, {}},
        {"return and escape: only confirm", keys([](Keys& k) { k.returnPressed = k.escapePressed = true; }),
         {Action::Confirm}},
        {"escape alone", keys([](Keys& k) { k.escapePressed = true; }), {Action::Abort}},
        {"undo and redo: only undo", keys([](Keys& k) { k.undoChord = k.redoChord = true; }), {Action::Undo}},
        {"redo alone", keys([](Keys& k) { k.redoChord = true; }), {Action::Redo}},
        {"up and left: only up", keys([](Keys& k) { k.upPressed = k.leftPressed = true; }), {Action::MoveUp}},
        {"down beats left and right", keys([](Keys& k) { k.downPressed = k.leftPressed = k.rightPressed = true; }),
         {Action::MoveDown}},
        {"left beats right", keys([](Keys& k) { k.leftPressed = k.rightPressed = true; }), {Action::MoveLeft}},
        {"right alone", keys([](Keys& k) { k.rightPressed = true; }), {Action::MoveRight}},
        {"several kinds at once",
         keys([](Keys& k) { k.returnPressed = k.saveChord = k.undoChord = k.deletePressed = k.rightPressed = true; }),
         {Action::Confirm, Action::Save, Action::Undo, Action::Delete, Action::MoveRight}},
        {"a text field keeps delete, arrows, undo and redo",
         keys([](Keys& k) {
             k.textFieldFocused = true;
             k.returnPressed = k.saveChord = k.undoChord = k.deletePressed = k.upPressed = true;
         }),
         {Action::Confirm, Action::Save}},
        {"a text field keeps redo", keys([](Keys& k) { k.textFieldFocused = k.redoChord = k.escapePressed = true; }),
         {Action::Abort}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputManager::ActionsFor(c.keys), c.expected) << c.name;
}

TEST_F(InputManagerTest, PendingKeysRunOnTheNextFrameOnly)
{
    Push(Action::Delete, 'd');
    // Setting the flag only collects the press; the handler runs inside the next Step, which also
    // uses the flag up.
    manager.PendingKeys().deletePressed = true;
    EXPECT_EQ(calls, "");
    Step();
    EXPECT_EQ(calls, "d");
    Step();
    EXPECT_EQ(calls, "d") << "a key press fires once";
}

} // namespace
