#pragma once

#include "core/Event.h"
#include "core/TaskScope.h"
#include "core/records/UserData.h"

namespace VEXO::Navigation {

// The profile screens' own state machine: its step shows and hides the profile panels
// (UserElement), apart from the project step machine.
class UserSelector {
public:
    enum class UserSelectionStep { Out = 0, FirstCreation = 1, Creation = 2, Edition = 3, EditionSingle = 4, EditionInApp = 5, Selection = 6 };
    using UserData = Serialization::UserData;

    // Seconds between choosing a profile and leaving the profile screens.
    static constexpr double ExitDelay = 0.3;

    UserSelector();
    ~UserSelector();
    UserSelector(const UserSelector&) = delete;
    UserSelector& operator=(const UserSelector&) = delete;

    static UserSelector* Instance();

    // FirstCreation when the store has no profile, else Selection; Out in the phone layout and
    // when a profile is active already.
    void Start();

    UserSelectionStep GetCurrentStep() const { return currentStep; }
    // Raises OnUserStepChanged, then stores the step; nothing when it is the current one.
    void ChangeStep(UserSelectionStep newStep);
    // In the edit steps the profile fills the edit form; otherwise it becomes the active profile
    // and the screens leave ExitDelay seconds later.
    void SelectUser(const UserData& user);

    void EnterCreationMode() { ChangeStep(UserSelectionStep::Creation); }
    void EnterSelectionMode();
    void EnterEditionMode() { ChangeStep(UserSelectionStep::Edition); }
    void EnterEditionSingle() { ChangeStep(UserSelectionStep::EditionSingle); }
    void EnterEditionInApp() { ChangeStep(UserSelectionStep::EditionInApp); }
    void ExitUserSelection() { ChangeStep(UserSelectionStep::Out); }

    bool ExitPending() const { return exits_.RunningCount() > 0; }

    static inline Event<UserSelectionStep> OnUserStepChanged;
    static inline Event<const UserData&> OnUserSelected;

private:
    Task ExitLater();
    // A profile made active by anyone but this selector (the phone layout's automatic profile,
    // a tool) ends the choice at once.
    void OnStoreChoice();

    static inline UserSelector* instance = nullptr;
    UserSelectionStep currentStep = UserSelectionStep::Out;
    bool selecting_ = false;
    TaskScope exits_;
    Subscription userChanged_;
    Subscription firstUserChosen_;
};

} // namespace VEXO::Navigation
