/*
 * Keeps the current step of the profile screens and announces a new step before storing it. A
 * profile chosen here goes through SelectUser to the store, and ExitLater leaves the screens after
 * a short delay. A choice made elsewhere arrives through the two store events and leaves at once.
 * The first selector built becomes the shared instance, and only that one answers store events.
 */
#include "navigation/profiles/UserSelector.h"

#include "core/GameManager.h"
#include "core/UserManager.h"

namespace VEXO::Navigation {

UserSelector::UserSelector()
{
    if (!instance)
        instance = this;
    userChanged_ = UserManager::OnUserChanged.Subscribe([this](const UserData&) { OnStoreChoice(); });
    firstUserChosen_ = UserManager::OnFirstUserChosen.Subscribe([this](const UserData&) { OnStoreChoice(); });
}

void UserSelector::OnStoreChoice()
{
    // While SelectUser is calling the store, an event raised by that call is ignored, so the
    // delayed exit is not cut short.
    if (selecting_ || instance != this)
        return;
    switch (currentStep) {
    case UserSelectionStep::FirstCreation:
    case UserSelectionStep::Creation:
    case UserSelectionStep::Selection:
    case UserSelectionStep::Edition:
        ExitUserSelection();
        break;
    default:
        break;
    }
}

UserSelector::~UserSelector()
{
    if (instance == this)
        instance = nullptr;
}

UserSelector* UserSelector::Instance() { return instance; }

void UserSelector::Start()
{
    // The phone layout has one automatic profile, chosen by the store when the scene starts.
    const UserManager* users = UserManager::Instance();
    if (GameManager::IsMobileVersion() || (users && users->IsUserSelected()))
        ExitUserSelection();
    else
        EnterSelectionMode();
}

void UserSelector::ChangeStep(UserSelectionStep newStep)
{
    // Asking for the current step returns before CancelAll, so a waiting exit keeps running.
    if (newStep == currentStep)
        return;
    // A step chosen by hand wins over an exit still waiting from an earlier choice.
    exits_.CancelAll();
    // Listeners that call GetCurrentStep during this event still read the old step.
    OnUserStepChanged.Raise(newStep);
    currentStep = newStep;
}

void UserSelector::EnterSelectionMode()
{
    const UserManager* users = UserManager::Instance();
    ChangeStep(users && !users->AvailableUsers().empty() ? UserSelectionStep::Selection
                                                         : UserSelectionStep::FirstCreation);
}

void UserSelector::SelectUser(const UserData& user)
{
    switch (currentStep) {
    case UserSelectionStep::EditionInApp:
        OnUserSelected.Raise(user);
        return;
    case UserSelectionStep::Edition:
        // The step changes first, so listeners of OnUserSelected already find EditionSingle
        // stored.
        EnterEditionSingle();
        OnUserSelected.Raise(user);
        return;
    default:
        break;
    }
    UserManager* users = UserManager::Instance();
    if (!users)
        return;
    selecting_ = true;
    users->SelectUser(user);
    selecting_ = false;
    // A double click on a card must not queue a second exit.
    if (users->IsUserSelected() && !ExitPending())
        exits_.Start(ExitLater());
}

Task UserSelector::ExitLater()
{
    co_await WaitSeconds(ExitDelay);
    if (currentStep == UserSelectionStep::Out)
        co_return;
    // The step is set here because ChangeStep would cancel the exits in exits_, this running task
    // among them.
    OnUserStepChanged.Raise(UserSelectionStep::Out);
    currentStep = UserSelectionStep::Out;
}

} // namespace VEXO::Navigation
