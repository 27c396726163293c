/*
 * Checks the sequence of tips and the stacks that start it. A ToolTipManager takes a list of tips,
 * shows the last entry first and moves on when a tip or the darkened background asks for the next.
 * While tips are switched off it merely stores the list, so the tests call ActivateToolTip before
 * SetStack. The stack classes set such a list once per instance, either on a direct call or
 * shortly after an event reports a chosen step. A shown tip lives in the manager's layer but still
 * belongs to the screen it was made for.
 */
#include "UiTestFixture.h"

#include "core/UserManager.h"
#include "platform/Preferences.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipStack.h"
#include "ui/ToolTipStackBound.h"
#include "ui/ToolTipStackCustom.h"
#include "ui/ToolTipStackEditor.h"
#include "ui/ToolTipStackNavBar.h"
#include "ui/ToolTipStackProject.h"
#include "ui/ToolTipStackUser.h"

#include <QLabel>
#include <QTest>

namespace VEXO::Utilities {

using Navigation::UserManager;
using Platform::Preferences;
using Serialization::UserData;

class ToolTipTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        tips = new ToolTipManager(root.get());
        for (const char* key : {"A", "B", "C"})
            list.push_back(new ToolTip(QString::fromLatin1(key), nullptr, root.get()));
    }
    // currentTip() alone is not enough, since the manager may hold a tip that is not displayed.
    // The result is null in both cases.
    ToolTip* Shown() const { return tips->currentTip() && tips->currentTip()->IsDisplayed() ? tips->currentTip() : nullptr; }

    ToolTipManager* tips = nullptr;
    // The pointers turn null when a tip is deleted, which lets a test remove one in the middle of
    // a sequence.
    std::vector<QPointer<ToolTip>> list;
};

TEST_F(ToolTipTest, LastEntryFirstAndTheBackgroundAdvances)
{
    tips->ActivateToolTip();
    tips->SetStack(list);
    EXPECT_EQ(Shown(), list[2]);
    EXPECT_TRUE(tips->BackgroundShown());
    // The click goes to the manager itself, at a corner the card does not cover.
    QTest::mouseClick(tips, Qt::LeftButton, {}, QPoint(3, 3)); // the darkened background
    EXPECT_EQ(Shown(), list[1]);
    list[1]->Next();
    EXPECT_EQ(Shown(), list[0]);
    list[0]->Next();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(tips->BackgroundShown());
}

TEST_F(ToolTipTest, AGoneTipEndsTheSequence)
{
    tips->ActivateToolTip();
    tips->SetStack(list);
    // The entry for B is now null. Moving on from C meets the gap and ends the sequence, and A is
    // not shown in its place.
    delete list[1];
    list[2]->Next();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(tips->BackgroundShown());
}

TEST_F(ToolTipTest, WithTipsOffAStackIsOnlyStored)
{
    tips->CancelToolTip();
    tips->SetStack(list);
    EXPECT_EQ(Shown(), nullptr);
    // The list is kept although nothing is displayed, so all three tips still count as remaining.
    EXPECT_EQ(tips->RemainingTips(), 3u);
    tips->ActivateToolTip(); // turning on shows nothing until the next stack
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(ToolTipTest, PerProfileSwitchLivesInItsOwnGroup)
{
    UserManager users;
    // The profile deliberately bears the same name as a setting. If its switch were stored under
    // the bare name, turning tips off would overwrite the language set in the next line.
    users.SetActiveUser(UserData{QStringLiteral("Localization"), {}});
    Preferences::SetString(QStringLiteral("Localization"), QStringLiteral("FRENCH"));

    tips->HandleUserOpen(QStringLiteral("Localization"));
    EXPECT_FALSE(tips->ToolTipOn()) << "no stored switch reads as off";
    tips->ActivateToolTip();
    tips->SetStack(list);
    list[2]->Cancel(); // the stop button
    EXPECT_FALSE(tips->ToolTipOn());
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(tips->BackgroundShown());
    // The default of -1 tells a stored 0 from a missing entry, so this proves that the stop button
    // wrote the switch.
    EXPECT_EQ(Preferences::GetInt(ToolTipManager::PreferenceKey(QStringLiteral("Localization")), -1), 0);
    EXPECT_EQ(Preferences::GetString(QStringLiteral("Localization")), QStringLiteral("FRENCH"))
        << "a profile's name never reaches another setting";
    tips->SetToolTipOn(true);
    // Opening the profile again reads the switch back from the preferences, so this covers storing
    // as well as loading.
    tips->HandleUserOpen(QStringLiteral("Localization"));
    EXPECT_TRUE(tips->ToolTipOn());

    EXPECT_NE(ToolTipManager::PreferenceKey(QStringLiteral("a/b")), ToolTipManager::PreferenceKey(QStringLiteral("a")));
    // The first nine characters are skipped, so the rule applies to the part after them: a slash
    // in a profile's name must not survive into the key.
    EXPECT_FALSE(ToolTipManager::PreferenceKey(QStringLiteral("x/../y")).mid(9).contains(QLatin1Char('/')));
}

TEST_F(ToolTipTest, WithoutAProfileTheSwitchIsNotRemembered)
{
    // No user has been made active here, so the switch changes in memory but has no profile to be
    // stored for.
    tips->SetToolTipOn(true);
    EXPECT_TRUE(tips->ToolTipOn());
    EXPECT_FALSE(Preferences::HasKey(ToolTipManager::PreferenceKey(QString())));
}

TEST_F(ToolTipTest, CustomStackShowsOnceAndHides)
{
    tips->ActivateToolTip();
    ToolTipStackCustom custom;
    custom.stack = list;
    custom.DisplayStack();
    EXPECT_EQ(Shown(), list[2]);
    custom.HideStack();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(tips->BackgroundShown());
    // Hiding does not reset the stack. A second display needs a new instance.
    custom.DisplayStack();
    EXPECT_EQ(Shown(), nullptr) << "once per instance";
}

namespace {
// The smallest stack bound to an event: it passes each raised step to DisplayStack, and the base
// decides whether that step is one of its Steps. The handler captures this, so the subscription
// must not outlive the object. As sub is declared after steps, it is destroyed before the event it
// refers to.
class StepStack : public ToolTipStack<int> {
public:
    Event<int> steps;
    void Subscribe() override { sub = steps.Subscribe([this](int s) { DisplayStack(s); }); }
    void UnSubscribe() override { sub.Reset(); }
    Subscription sub;
};
} // namespace

TEST_F(ToolTipTest, BoundStackShowsOnceShortlyAfterItsStep)
{
    tips->ActivateToolTip();
    StepStack bound;
    bound.Subscribe();
    // Steps lists the values that trigger the display, so raising 1 is ignored.
    bound.Steps = {2};
    bound.stack = list;
    bound.steps.Raise(1);
    // Five frames are longer than the delay, so an empty result means the step was ignored and not
    // merely late.
    Step(5);
    EXPECT_EQ(Shown(), nullptr);
    bound.steps.Raise(2);
    // At 64 frames a second the 0.05 seconds take 3.2 frames: two frames are too early, and the
    // tip is up after the fourth.
    Step(2);
    EXPECT_EQ(Shown(), nullptr) << "shown 0.05 s later";
    Step(2);
    EXPECT_EQ(Shown(), list[2]);
    // An empty stack takes the current tip down. Without this, a tip left over from the first
    // display would be mistaken for a second one.
    tips->SetStack({});
    bound.steps.Raise(2);
    Step(10);
    EXPECT_EQ(Shown(), nullptr) << "reaching the step again shows nothing";
}

} // namespace VEXO::Utilities

namespace VEXO::Utilities {

TEST_F(ToolTipTest, ATipGoesWithItsScreen)
{
    // The screen is the tip's owner. Displaying the tip moves it into the manager's layer, so Qt's
    // parent and child deletion no longer ties it to the screen, and the tip has to follow its
    // owner by other means.
    auto* screen = new QWidget(root.get());
    QPointer<ToolTip> tip = new ToolTip(QStringLiteral("A"), nullptr, screen);
    tips->ActivateToolTip();
    tips->SetStack({tip});
    ASSERT_EQ(tip->parentWidget(), tips) << "shown in the tip layer";
    delete screen;
    // Deletions that were only posted are carried out here, before the pointer is checked.
    FlushDeletes();
    EXPECT_TRUE(tip.isNull());
    EXPECT_EQ(tips->currentTip(), nullptr);
    EXPECT_FALSE(tips->BackgroundShown());

    auto* other = new QWidget(root.get());
    auto* kept = new ToolTip(QStringLiteral("B"), nullptr, other);
    tips->SetStack({kept});
    // Next() on the only tip hides it and hands it back to its own parent, which can then delete
    // it in the usual way.
    kept->Next();
    EXPECT_EQ(kept->parentWidget(), other) << "back with its screen once hidden";
}

} // namespace VEXO::Utilities

namespace VEXO::Utilities {

TEST_F(ToolTipTest, APressOnTheTipItselfDoesNotSkipIt)
{
    root->show();
    tips->ActivateToolTip();
    tips->SetStack(list);
    ASSERT_EQ(Shown(), list[2]);
    auto* text = list[2]->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    // Qt passes a mouse event that a widget ignores on to its parent. From the label it would
    // climb to the card and then to the manager, which would take it for a click on the
    // background, so the tip has to stop it.
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    EXPECT_EQ(Shown(), list[2]) << "reading the tip's text is no request for the next one";
    QTest::mouseClick(list[2], Qt::LeftButton, {}, QPoint(4, 4)); // the card's margin
    EXPECT_EQ(Shown(), list[2]);
    QTest::mouseClick(tips, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(Shown(), list[1]) << "the darkened background still moves on";
}

TEST_F(ToolTipTest, StackBoundToAStepEventFollowsItsOwner)
{
    tips->ActivateToolTip();
    Event<int> steps;
    bool ownerExists = false;
    {
        // The condition is asked when the stack is constructed. While it is false the stack does
        // not subscribe, and raising a matching step has no effect.
        ToolTipStackBound<int> unbound(steps, [&] { return ownerExists; });
        EXPECT_FALSE(unbound.IsBound()) << "no owner, no subscription";
        unbound.Steps = {1};
        unbound.stack = list;
        steps.Raise(1);
        Step(10);
        EXPECT_EQ(Shown(), nullptr);
    }
    ownerExists = true;
    {
        ToolTipStackBound<int> bound(steps, [&] { return ownerExists; });
        bound.Steps = {1};
        bound.stack = list;
        ASSERT_TRUE(bound.IsBound());
        steps.Raise(1);
        Step(4);
        EXPECT_EQ(Shown(), list[2]);
    }
    // The inner scope has ended, so the destructor has already run and must have removed the
    // handler from the event.
    EXPECT_EQ(steps.SubscriberCount(), 0u) << "a destroyed stack leaves its event";
    steps.Raise(1);
    Step(10); // nothing is scheduled on a gone stack
}

} // namespace VEXO::Utilities

namespace VEXO::Utilities {

namespace {
// Stand-ins with the owners' shapes: the named stacks only need their step type, event and,
// for the editor, its instance.
struct FakeEditor {
    enum class EditorStyle { SINGLE_PAGE, MULTI_PAGE };
    // The event is static and shared by the whole test program, so a subscription left behind
    // would reach into later tests.
    static inline Event<EditorStyle> OnEditorStyleChanged;
    // The editor stack binds only while this is set. It points to an object on a test's stack and
    // must be cleared before that object goes.
    static inline FakeEditor* instance = nullptr;
    static FakeEditor* Instance() { return instance; }
};
struct FakeStates {
    enum class NavBarTabState { OPEN_PROJECT, CREATE_PROJECT };
    enum class ProjectCreationStep { NEW_PROJECT, SCRIPTING };
    static inline Event<NavBarTabState> OnTabChanged;
    static inline Event<ProjectCreationStep> OnStepChanged;
};
struct FakeSelector {
    enum class UserSelectionStep { SELECT, CREATE };
    static inline Event<UserSelectionStep> OnUserStepChanged;
};

// Raises one step and expects the last tip of the list to be current. It is a free function
// without the fixture's Step(), so it ticks the main clock itself: 4 / 64 = 0.0625 seconds, just
// past the delay of 0.05. Tips must already be switched on by the caller.
template <class Stack, class Step>
void ExpectShownAt(Stack& stack, Event<Step>& event, Step step, const std::vector<QPointer<ToolTip>>& tips,
                   ToolTipManager* manager)
{
    stack.Steps = {step};
    stack.stack = tips;
    event.Raise(step);
    for (int i = 0; i < 4; ++i)
        FrameClock::Main().Tick(1.0 / 64.0);
    EXPECT_EQ(manager->currentTip(), tips.back());
    // Clears the display, so that the next stack cannot pass on the tip left by this one.
    manager->SetStack({});
}
} // namespace

TEST_F(ToolTipTest, NamedStacksListenToTheirOwnersEvents)
{
    tips->ActivateToolTip();
    {
        // Constructed before the instance is set, as the binding is decided at construction.
        ToolTipStackEditor<FakeEditor> noEditor;
        EXPECT_FALSE(noEditor.IsBound()) << "bound only when an editor exists";
    }
    FakeEditor editor;
    FakeEditor::instance = &editor;
    {
        ToolTipStackEditor<FakeEditor> stack;
        ExpectShownAt(stack, FakeEditor::OnEditorStyleChanged, FakeEditor::EditorStyle::MULTI_PAGE, list, tips);
    }
    FakeEditor::instance = nullptr;
    {
        ToolTipStackNavBar<FakeStates> stack;
        ExpectShownAt(stack, FakeStates::OnTabChanged, FakeStates::NavBarTabState::CREATE_PROJECT, list, tips);
    }
    {
        ToolTipStackProject<FakeStates> stack;
        ExpectShownAt(stack, FakeStates::OnStepChanged, FakeStates::ProjectCreationStep::SCRIPTING, list, tips);
    }
    {
        ToolTipStackUser<FakeSelector> stack;
        ExpectShownAt(stack, FakeSelector::OnUserStepChanged, FakeSelector::UserSelectionStep::CREATE, list, tips);
    }
    // The counts cannot be negative, so a sum of zero means that each of the four events has lost
    // its subscriber.
    EXPECT_EQ(FakeEditor::OnEditorStyleChanged.SubscriberCount() + FakeStates::OnTabChanged.SubscriberCount()
                  + FakeStates::OnStepChanged.SubscriberCount() + FakeSelector::OnUserStepChanged.SubscriberCount(),
              0u);
}

} // namespace VEXO::Utilities
