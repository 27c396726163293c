/*
 * Checks the step logic of UserSelector without building the profile screens. A test creates users
 * as needed, then calls the selector and compares its current step with the steps and chosen names
 * recorded from two static events. Calls to Step let the delayed exit run. Since the events and
 * the installed instance are static, selectors live only inside a test body.
 */
#include "navigation/profiles/UserElement.h"
#include "navigation/profiles/UserSelector.h"

#include "core/Log.h"
#include "core/UserManager.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace VEXO;
using namespace VEXO::Navigation;
using Sel = UserSelector::UserSelectionStep;

namespace {

// Records the announced steps and chosen names in order. The subscriptions are declared after the
// vectors they fill, so they are destroyed first.
class UserSelectorTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        previousSink = Log::SetSink([](Log::Level, const QString&) {});
        users.emplace(false);
        // Subscribed before any selector exists, so a test also records the change made by Start
        // and clears the list when that is unwanted.
        stepSubscription = UserSelector::OnUserStepChanged.Subscribe([this](Sel s) { steps.push_back(s); });
        selectedSubscription = UserSelector::OnUserSelected.Subscribe([this](const Serialization::UserData& u) { selected.push_back(u.name); });
    }
    void TearDown() override
    {
        users.reset();
        Log::SetSink(previousSink);
        DataDirTest::TearDown();
    }
    Serialization::UserData MakeUser(const QString& name)
    {
        Serialization::UserData user{name, {}};
        EXPECT_TRUE(users->NewUser(user));
        return user;
    }

    Log::Sink previousSink;
    std::optional<UserManager> users;
    std::vector<Sel> steps;
    std::vector<QString> selected;
    Subscription stepSubscription;
    Subscription selectedSubscription;
};

// A new selector stays at Out until Start, which then looks at the stored profiles.
TEST_F(UserSelectorTest, StartsAtFirstCreationOnlyWithoutAnyProfile)
{
    {
        // The inner scope destroys this selector before the next is built, as only one can be the
        // installed instance.
        UserSelector selector;
        EXPECT_EQ(selector.GetCurrentStep(), Sel::Out);
        selector.Start();
        EXPECT_EQ(selector.GetCurrentStep(), Sel::FirstCreation);
    }
    MakeUser(QStringLiteral("Lou"));
    UserSelector selector;
    selector.Start();
    EXPECT_EQ(selector.GetCurrentStep(), Sel::Selection);
}

// The first selector remains the instance. A later one must not replace it while it lives.
TEST_F(UserSelectorTest, SecondSelectorDoesNotInstallItself)
{
    UserSelector first;
    UserSelector second;
    EXPECT_EQ(UserSelector::Instance(), &first);
}

// Listeners can still read the step being left. The first call announces Creation while Out is
// stored, the repeated call announces nothing, and Edition is announced while Creation is stored.
TEST_F(UserSelectorTest, ChangeStepTellsListenersBeforeStoringAndSkipsTheCurrentStep)
{
    UserSelector selector;
    std::vector<Sel> seenDuring;
    Subscription probe = UserSelector::OnUserStepChanged.Subscribe([&](Sel) { seenDuring.push_back(selector.GetCurrentStep()); });
    selector.EnterCreationMode();
    selector.EnterCreationMode();
    selector.EnterEditionMode();
    EXPECT_EQ(steps, (std::vector<Sel>{Sel::Creation, Sel::Edition}));
    EXPECT_EQ(seenDuring, (std::vector<Sel>{Sel::Out, Sel::Creation}));
}

// The profile becomes active at once, while the step follows after the delay.
TEST_F(UserSelectorTest, ChoosingAProfileMakesItActiveAndLeavesAfterTheDelay)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    UserSelector selector;
    selector.Start();
    // Forgets the change made by Start, so exactly one exit can be expected at the end.
    steps.clear();
    selector.SelectUser(lou);
    selector.SelectUser(lou); // a double click queues no second exit
    ASSERT_TRUE(users->ActiveUser());
    EXPECT_EQ(users->ActiveUser()->name, QStringLiteral("Lou"));
    // Stops one step short of the delay, then goes two further, which pins the exit to the
    // expected moment.
    Step(int(UserSelector::ExitDelay * 64) - 1);
    EXPECT_EQ(selector.GetCurrentStep(), Sel::Selection);
    Step(2);
    EXPECT_EQ(selector.GetCurrentStep(), Sel::Out);
    EXPECT_EQ(steps, std::vector<Sel>{Sel::Out});
}

// The exit queued by the choice must not pull the user out of a step entered afterwards.
TEST_F(UserSelectorTest, AStepChosenDuringTheDelayWins)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    UserSelector selector;
    selector.Start();
    selector.SelectUser(lou);
    selector.EnterCreationMode();
    Step(64);
    EXPECT_EQ(selector.GetCurrentStep(), Sel::Creation);
}

// From Edition a choice moves on to EditionSingle, while EditionInApp keeps its step. Both
// announce the profile to the form.
TEST_F(UserSelectorTest, InTheEditStepsAChoiceFillsTheEditForm)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    UserSelector selector;
    selector.EnterEditionMode();
    selector.SelectUser(lou);
    EXPECT_EQ(selector.GetCurrentStep(), Sel::EditionSingle);
    selector.EnterEditionInApp();
    selector.SelectUser(lou);
    EXPECT_EQ(selector.GetCurrentStep(), Sel::EditionInApp);
    EXPECT_EQ(selected, (std::vector<QString>{QStringLiteral("Lou"), QStringLiteral("Lou")}));
    EXPECT_FALSE(users->IsUserSelected()) << "editing selects nothing";
}

// An element shows only in its listed steps and is unsubscribed by its destructor.
TEST_F(UserSelectorTest, ElementsFollowTheStepAndStopListeningWhenGone)
{
    UserSelector selector;
    auto element = std::make_unique<UserElement>(std::vector<Sel>{Sel::Creation, Sel::FirstCreation});
    // Sets the first visibility from the current step, which is Out and not in the list.
    element->Start(nullptr);
    EXPECT_FALSE(element->IsShown());
    selector.EnterCreationMode();
    EXPECT_TRUE(element->IsShown());
    selector.EnterSelectionMode();
    EXPECT_TRUE(element->IsShown()) << "no profile: selection means the first-creation step";
    selector.EnterEditionMode();
    EXPECT_FALSE(element->IsShown());
    element.reset();
    selector.EnterCreationMode(); // must not reach the destroyed element
}

} // namespace

namespace {

// Making a user active directly on the manager moves the selector to Out without any steps, unlike
// a choice through the selector.
TEST_F(UserSelectorTest, AProfileChosenOutsideTheScreensEndsTheChoiceAtOnce)
{
    const auto lou = MakeUser(QStringLiteral("Lou"));
    UserSelector selector;
    selector.Start();
    ASSERT_EQ(selector.GetCurrentStep(), Sel::Selection);
    users->SelectUser(lou);
    EXPECT_EQ(selector.GetCurrentStep(), Sel::Out);

    // A choice made on the screens keeps its short delay.
    users->CloseActiveUser();
    // Selection is entered again because the direct choice had left it. The last check runs before
    // any step, so the exit is still waiting.
    selector.EnterSelectionMode();
    selector.SelectUser(lou);
    EXPECT_EQ(selector.GetCurrentStep(), Sel::Selection);
}

} // namespace
