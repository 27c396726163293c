/*
 * Turns a flow of steps and a cursor into the stations the footer draws, working on plain values
 * without any widget. Plan walks the flow once, taking each name key from LabelKey and each look
 * from LookOf. An empty flow gives no stations.
 */
#include "navigation/chrome/FooterFlowPlan.h"

namespace VEXO::Navigation {

QString FooterFlowPlan::LabelKey(Step step)
{
    switch (step) {
    case Step::SHORT_FORMAT:
    case Step::LONG_FORMAT:
    case Step::ANY_FORMAT:
        return QStringLiteral("CP_format");
    case Step::CHARACTERS_CREATION:
    case Step::NEW_CHARACTER:
        return QStringLiteral("CP_characters");
    case Step::SCRIPTING:
        return QStringLiteral("CP_script");
    case Step::COMPOSING:
    case Step::FREE_MODE_SETTINGS:
        return QStringLiteral("CP_composition");
    case Step::VALIDATION:
        return QStringLiteral("CP_editor");
    default:
        return QStringLiteral("N / A");
    }
}

FooterFlowPlan::Look FooterFlowPlan::LookOf(int id, int currentStep)
{
    if (id < currentStep)
        return Look::Past;
    return id == currentStep ? Look::Current : Look::Future;
}

std::vector<FooterFlowPlan::Station> FooterFlowPlan::Plan(const std::vector<Step>& flow, int cursor)
{
    std::vector<Station> stations;
    const int n = static_cast<int>(flow.size());
    for (int i = 0; i < n; ++i)
        stations.push_back({i, LabelKey(flow[i]), LookOf(i, cursor), i != n - 1});
    // With cursor 0 the two stations are Current and Future, with cursor 1 Past and Current. This
    // runs after the loop, so the first one was already given separatorShown false (0 != 0).
    if (n == 1)
        stations.push_back({1, LabelKey(Step::VALIDATION), LookOf(1, cursor), false});
    return stations;
}

} // namespace VEXO::Navigation
