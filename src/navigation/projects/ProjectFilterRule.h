#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace VEXO::Navigation {

// Which cards of the project list a filter text shows. Pure: the list feeds it the state of
// each pooled card and applies the outcome.
class ProjectFilterRule {
public:
    struct Card {
        bool exists = true;      // the card object is still there
        bool hasProject = false; // the card holds a project
        QString name;            // its project's name
        bool inStore = false;    // its project is still in the store's list
        bool filled = false;     // the last refresh filled it (its index is below the project count)
        bool shown = false;      // in: shown now; out: shown after the filter
    };
    struct Outcome {
        bool newProjectShown = true;
        bool noResultsShown = false;
        std::vector<std::size_t> removed; // cards to drop from the pool, in pool order
    };

    // Case-insensitive containment; every name contains the empty text.
    static bool Matches(const QString& name, const QString& compare);
    // Updates `shown` of every card. A card the last refresh left empty never comes back.
    static Outcome Apply(const QString& compare, std::vector<Card>& cards);
};

} // namespace VEXO::Navigation
