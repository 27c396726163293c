#pragma once

#include "navigation/StateManager.h"

#include <QString>

#include <vector>

namespace VEXO::Navigation {

// What the footer shows for a flow and its cursor: one numbered station per step (and, for a
// flow of one step, a second station for the editor), each drawn as past, current or future,
// with a separator after every station but the last of the flow.
class FooterFlowPlan {
public:
    using Step = StateManager::ProjectCreationStep;
    enum class Look { Past, Current, Future };

    struct Station {
        int id = 0;           // shown as id + 1
        QString labelKey;     // language-table key of the step's name
        Look look = Look::Future;
        bool separatorShown = false;
        bool operator==(const Station&) const = default;
    };

    static std::vector<Station> Plan(const std::vector<Step>& flow, int cursor);
    // The Previous button is shown past the first step.
    static bool PreviousShown(int cursor) { return cursor > 0; }
    static QString LabelKey(Step step);
    static Look LookOf(int id, int currentStep);
};

} // namespace VEXO::Navigation
