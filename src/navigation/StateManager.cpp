/*
 * Keeps two independent step positions, one for the creation screens and one for the open project,
 * plus the top tab, and announces changes through static events. A move first shifts the cursor
 * inside a UserFlow; a Display method then stores the resulting step and raises the event.
 * NextStep and PreviousStep also ask for a save, after the announcement. The events belong to the
 * class, so listeners hear every machine, while Instance gives the installed one.
 */
#include "navigation/StateManager.h"

#include "core/Assert.h"
#include "core/Log.h"
#include "navigation/FlowLibrary.h"
#include "navigation/UserFlow.h"

#include <array>

namespace VEXO::Navigation {

Event<StateManager::ProjectCreationStep> StateManager::OnStepChanged;
Event<StateManager::ProjectCreationStep> StateManager::OnCreationStepChanged;
Event<StateManager::NavBarTabState> StateManager::OnTabChanged;
Event<> StateManager::OnSaveProjectRequested;

namespace {
StateManager* instance = nullptr;

// Indexed by the enum's number, so the order must match ProjectCreationStep: entry 5 is SCRIPTING.
// A name left out would still compile and leave a null pointer at the end.
constexpr std::array<const char*, StateManager::StepCount> kStepNames = {
    "NEW_PROJECT",   "TYPE_OF_PROJECT", "SHORT_FORMAT",    "GUIDANCE",          "CHARACTERS_CREATION",
    "SCRIPTING",     "COMPOSING",       "NEW_CHARACTER",   "LONG_FORMAT",       "VALIDATION",
    "EDITION_PROJECT", "EDITION_PAGE",  "FREE_MODE_SETTINGS", "ANY_FORMAT",
};

std::shared_ptr<FlowLibrary> LoadPackagedFlows()
{
    auto library = std::make_shared<FlowLibrary>();
    const Result loaded = FlowLibrary::LoadPackaged(*library);
    if (!loaded) {
        Log::Error(QStringLiteral("Step lists not loaded: %1").arg(loaded.detail));
        VEXO_ASSERT(false, QStringLiteral("the packaged flows.json must load"));
        *library = FlowLibrary::Fallback();
    }
    return library;
}
} // namespace

StateManager::StateManager() : StateManager(LoadPackagedFlows()) {}

StateManager::StateManager(std::shared_ptr<FlowLibrary> flows) : flows_(std::move(flows))
{
    VEXO_ASSERT(flows_ && flows_->creation, QStringLiteral("a step machine needs its step lists"));
    // The creation methods use `creation` without a null test, so a missing library or list is
    // replaced here.
    if (!flows_ || !flows_->creation)
        flows_ = std::make_shared<FlowLibrary>(FlowLibrary::Fallback());
    creation = flows_->creation;
    // A later machine returns before Init, so a creation cursor it shares with the first one is
    // not reset.
    if (instance)
        return;
    instance = this;
    creation->Init(0);
}

StateManager::~StateManager()
{
    // Destroying a machine that was never installed must leave the installed one reachable.
    if (instance == this)
        instance = nullptr;
}

StateManager* StateManager::Instance() { return instance; }

void StateManager::NextStep()
{
    if (!currentProjectFlow) {
        Log::Warning(QStringLiteral("NextStep without a project flow"));
        return;
    }
    // On the last step Next returns that same step, which is announced again and followed by a
    // save request all the same.
    DisplayStep(currentProjectFlow->Next());
    OnSaveProjectRequested.Raise();
}

void StateManager::PreviousStep()
{
    if (!currentProjectFlow) {
        Log::Warning(QStringLiteral("PreviousStep without a project flow"));
        return;
    }
    DisplayStep(currentProjectFlow->Previous());
    OnSaveProjectRequested.Raise();
}

void StateManager::GoToStep(ProjectCreationStep step, std::shared_ptr<UserFlow> flow)
{
    // The given flow is not reset: if it lacks `step`, its cursor stays put and a later
    // PreviousStep returns there.
    if (flow)
        currentProjectFlow = std::move(flow);
    if (!currentProjectFlow) {
        Log::Info(QStringLiteral("Current flow null, you are probably already on home page."));
        return;
    }
    currentProjectFlow->GoTo(step);
    DisplayStep(currentProjectFlow->GetCurrentStep());
}

void StateManager::ChangeUserFlow(std::shared_ptr<UserFlow> newFlow)
{
    if (!newFlow) {
        Log::Warning(QStringLiteral("ChangeUserFlow without a flow"));
        return;
    }
    currentProjectFlow = std::move(newFlow);
    // Flows keep their cursor between uses, so without this a flow left at position 3 would resume
    // there instead of at 0.
    currentProjectFlow->Init(0);
    DisplayStep(currentProjectFlow->GetCurrentStep());
}

void StateManager::DisplayStep(ProjectCreationStep step)
{
    // Stored before the event, so a handler that asks for the announced step gets the new one, and
    // stored even when nobody listens.
    currentStep = step;
    if (OnStepChanged.SubscriberCount() > 0)
        OnStepChanged.Raise(step);
}

StateManager::ProjectCreationStep StateManager::GetCurrentStep() const
{
    return currentProjectFlow ? currentProjectFlow->GetCurrentStep() : ProjectCreationStep::CHARACTERS_CREATION;
}

void StateManager::NextCreationStep()
{
    DisplayCreationStep(creation->Next());
    // Comes after the step, so the creation screens have already changed when the tab is
    // announced; if that tab is already current, nothing more happens.
    DisplayTab(NavBarTabState::CREATE_PROJECT);
}

void StateManager::PreviousCreationStep() { DisplayCreationStep(creation->Previous()); }

void StateManager::ResetCreationFlow()
{
    creation->Init(0);
    DisplayCreationStep(creation->GetCurrentStep());
}

void StateManager::DisplayCreationStep(ProjectCreationStep step)
{
    currentCreationStep = step;
    if (OnCreationStepChanged.SubscriberCount() > 0)
        OnCreationStepChanged.Raise(step);
}

StateManager::ProjectCreationStep StateManager::GetCurrentCreationStep() const
{
    return creation->GetCurrentStep();
}

void StateManager::DisplayTab(NavBarTabState state)
{
    // A request made before anyone listens is dropped, not remembered: GetCurrentTab keeps the old
    // tab, whereas DisplayStep stores its step regardless.
    if (OnTabChanged.SubscriberCount() == 0 || state == tabState)
        return;
    tabState = state;
    OnTabChanged.Raise(state);
}

void StateManager::OpenActiveProjectTab() { DisplayTab(NavBarTabState::ACTIVE_PROJECT); }

QString StateManager::StepName(ProjectCreationStep step)
{
    const int index = static_cast<int>(step);
    // A number outside the table is written as digits, so 14 gives "14", which StepFromName does
    // not read back.
    return index >= 0 && index < StepCount ? QString::fromLatin1(kStepNames[index]) : QString::number(index);
}

std::optional<StateManager::ProjectCreationStep> StateManager::StepFromName(const QString& name)
{
    for (int i = 0; i < StepCount; ++i)
        if (name == QLatin1String(kStepNames[i]))
            return static_cast<ProjectCreationStep>(i);
    return std::nullopt;
}

} // namespace VEXO::Navigation
