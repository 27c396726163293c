/*
 * Checks the loading overlay frame by frame: its fade, the work it starts once the fade and a
 * random pause have passed, its progress row, and its hold on the keyboard. Step(n) advances the
 * clock by n frames of 1/64 s, so the expected values follow from tick counts. The fixture builds
 * the overlay on the shared root and replaces its random source by the field `unit`, which a test
 * sets before the show whose pause it should decide.
 */
#include "UiTestFixture.h"

#include "core/FrameClock.h"
#include "core/InputKeyFilter.h"
#include "support/HookGuard.h"
#include "ui/AlertModal.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/UiText.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace VEXO::Utilities {

using Testing::UiTest;

class LoadingTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        loading = new LoadingManager(root.get());
        // The source reads `unit` at each call, so changing the field between runs changes the
        // next pause.
        loading->SetRandomSource([this] { return unit; });
    }
    double unit = 0.0;
    LoadingManager* loading = nullptr;
};

TEST_F(LoadingTest, FadeInBlocksInputFromTheFirstFrame)
{
    loading->SetLoadingStatus(true);
    EXPECT_TRUE(loading->BlocksInput());
    EXPECT_TRUE(loading->IsLoading());
    // Ease-out over 0.4 s; after k ticks the alpha is curve(k/64 / 0.4).
    const struct {
        // Ticks count from the show, not from the previous row, so the loop steps by the
        // difference. The curve is cubic: at 4 ticks 0.0625 / 0.4 = 0.15625, and 1 - 0.84375^3 =
        // 0.3993. Tick 25 is still inside the fade at 0.3906 s; tick 26 is past it.
        int ticks;
        double alpha;
    } table[] = {{0, 0.0}, {4, 0.3993}, {12, 0.8501}, {25, 1.0}, {26, 1.0}};
    int done = 0;
    for (const auto& row : table) {
        Step(row.ticks - done);
        done = row.ticks;
        EXPECT_NEAR(loading->Alpha(), row.alpha, 1e-3) << row.ticks;
        EXPECT_TRUE(loading->BlocksInput());
    }
    loading->SetLoadingStatus(false);
    Step(30);
    EXPECT_EQ(loading->Alpha(), 0.0);
    EXPECT_FALSE(loading->BlocksInput());
}

TEST_F(LoadingTest, WorkRunsAfterTheFadeAndTheRandomPause)
{
    const struct {
        // The pause is 0.3 s plus half of `unit`: 0.5 gives 0.55 s and 1.0 gives 0.8 s.
        double unit, pause;
    } table[] = {{0.0, 0.3}, {0.5, 0.55}, {1.0, 0.8}};
    for (const auto& row : table) {
        unit = row.unit;
        double ranAt = -1;
        loading->SetLoadingStatus(true, [&] { ranAt = FrameClock::Main().Time(); });
        const double start = FrameClock::Main().Time();
        Step(26); // the fade ends on the 26th frame (0.4 s)
        const double fadeEnd = FrameClock::Main().Time();
        EXPECT_EQ(loading->Alpha(), 1.0);
        // 60 frames are 0.9375 s, longer than the longest pause of 0.8 s.
        Step(60);
        ASSERT_GE(ranAt, 0.0) << row.unit;
        // The work can start only on a frame, so it may come up to one frame late; the next check
        // rules out an early start.
        EXPECT_NEAR(ranAt - fadeEnd, row.pause, 1.0 / 64 + 1e-9) << row.unit;
        EXPECT_GE(ranAt - start, 0.4 + row.pause);
        loading->SetLoadingStatus(false);
        Step(30);
    }
}

TEST_F(LoadingTest, HideDuringTheFadeAbandonsTheWork)
{
    bool ran = false;
    loading->SetLoadingLocalizedMessage(QStringLiteral("GE_loading_import_asset"));
    loading->SetLoadingStatus(true, [&] { ran = true; });
    Step(8);
    const double partial = loading->Alpha();
    ASSERT_GT(partial, 0.0);
    ASSERT_LT(partial, 1.0);
    loading->SetLoadingStatus(false);
    EXPECT_EQ(loading->MessageKey(), LoadingManager::initialKey);
    Step(1);
    EXPECT_LE(loading->Alpha(), partial) << "the hide fades back from the partial alpha";
    // 100 frames are 1.56 s, well past the 0.7 s at which the work would have run with `unit` at
    // 0.
    Step(100);
    EXPECT_FALSE(ran);
    EXPECT_EQ(loading->Alpha(), 0.0);
    EXPECT_FALSE(loading->BlocksInput());
}

TEST_F(LoadingTest, TwoShowsBothCompleteAndTheWorkRunsOnce)
{
    int runs = 0;
    loading->SetLoadingStatus(true, [&] { ++runs; });
    Step(3);
    // A second show without a callback must neither drop the pending work nor start it again.
    loading->SetLoadingStatus(true);
    Step(100);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loading->Alpha(), 1.0);
}

TEST_F(LoadingTest, ProgressAndMessage)
{
    // Values outside 0 to 1 are clamped, and the percentage is cut down rather than rounded, so
    // 0.999 reads 99%. In doubles 0.29 * 100 falls just below 29, so plain truncation would give
    // 28%.
    const struct {
        double progress;
        double bar;
        const char* text;
    } table[] = {{-1, 0, "0%"}, {0.29, 0.29, "29%"}, {0.999, 0.999, "99%"}, {1, 1, "100%"}, {2, 1, "100%"}};
    loading->SetLoadingStatus(true);
    EXPECT_EQ(loading->StatusAlpha(), 0.0) << "the progress row is hidden at the start of a run";
    for (const auto& row : table) {
        loading->SetLoadingProgress(row.progress);
        EXPECT_EQ(loading->StatusAlpha(), 1.0);
        EXPECT_DOUBLE_EQ(loading->BarValue(), row.bar);
        EXPECT_EQ(loading->StatusText(), QString::fromLatin1(row.text));
    }
    // The lookup is global state, so the reset is tied to leaving the scope.
    Testing::RestoreOnExit lookupReset([] { UI::UiText::SetLookup({}); });
    UI::UiText::SetLookup([](const QString& key) { return key == "GE_loading" ? QStringLiteral("Loading") : QString(); });
    EXPECT_EQ(loading->MessageText(), QStringLiteral("Loading"));
    // Another show begins a new run and hides the progress row again, although the overlay is
    // already up.
    loading->SetLoadingStatus(true);
    EXPECT_EQ(loading->StatusAlpha(), 0.0);
}

} // namespace VEXO::Utilities

namespace VEXO::Utilities {

TEST_F(LoadingTest, NoKeyboardActionReachesTheScreenBelowWhileUp)
{
    int editorDeletes = 0, editorConfirms = 0;
    UI::KeyHandler del(UI::KeyAction::Delete, [&] { ++editorDeletes; });
    UI::KeyHandler confirm(UI::KeyAction::Confirm, [&] { ++editorConfirms; });
    loading->SetLoadingStatus(true);
    input.CallAction(UI::KeyAction::Delete);
    Step(30);
    input.CallAction(UI::KeyAction::Confirm);
    EXPECT_EQ(editorDeletes + editorConfirms, 0);
    loading->SetLoadingStatus(false);
    Step(10);
    input.CallAction(UI::KeyAction::Delete);
    EXPECT_EQ(editorDeletes, 0) << "still up while fading out";
    Step(30);
    input.CallAction(UI::KeyAction::Delete);
    input.CallAction(UI::KeyAction::Confirm);
    EXPECT_EQ(editorDeletes, 1);
    EXPECT_EQ(editorConfirms, 1);
    // No handler of the overlay may stay behind, not even on an action that this test does not
    // press.
    EXPECT_EQ(input.StackSize(UI::KeyAction::Undo), 0u);
}

// Keys typed as a user types them: to the window, which hands them to the focus widget and
// to the keyboard glue of the actions.
TEST_F(LoadingTest, NoDialogBehindTheOverlayTakesAKey)
{
    // The test owns the filter, so it is destroyed when the test ends.
    std::unique_ptr<InputKeyFilter> keys(InputKeyFilter::Install());
    root->show();
    root->activateWindow();
    auto* field = new QLineEdit(root.get());
    field->setGeometry(20, 20, 300, 36);
    field->show();
    field->setFocus(Qt::MouseFocusReason);
    // Showing and activating take effect through events, so the focus has to settle before a key
    // is sent.
    QCoreApplication::processEvents();
    QWindow* window = root->windowHandle();
    ASSERT_NE(window, nullptr);

    loading->SetLoadingStatus(true);
    Step(30);
    // An alert opened while the overlay is up (a failure met by the work behind it).
    int confirmed = 0;
    ModalManager::Alert([&] { ++confirmed; }, QStringLiteral("Damaged"), QStringLiteral("A page could not be read."), QStringLiteral("OK"));
    // The alert gets time to open fully, so an unfinished slide cannot be the reason why it
    // ignores the keys.
    Step(30);
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_A);
    Step(2);
    EXPECT_EQ(confirmed, 0) << "the alert behind the overlay took Return";
    EXPECT_EQ(ModalManager::currentModal(), modals->modal()) << "the alert behind the overlay took Escape";
    EXPECT_EQ(field->text(), QString()) << "the field behind the overlay took a letter";

    loading->SetLoadingStatus(false);
    Step(30);
    ASSERT_FALSE(loading->BlocksInput());
    QTest::keyClick(window, Qt::Key_A);
    QTest::keyClick(window, Qt::Key_Return);
    Step(2);
    EXPECT_EQ(field->text(), QStringLiteral("a")) << "once the overlay is gone keys go where they went";
    EXPECT_EQ(confirmed, 1);
}

} // namespace VEXO::Utilities
