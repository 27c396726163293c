/*
 * Walks the cards once, changing their shown flags in place and collecting the rest of the
 * outcome.
 */
#include "navigation/projects/ProjectFilterRule.h"

namespace VEXO::Navigation {

bool ProjectFilterRule::Matches(const QString& name, const QString& compare)
{
    return name.toUpper().contains(compare.toUpper());
}

ProjectFilterRule::Outcome ProjectFilterRule::Apply(const QString& compare, std::vector<Card>& cards)
{
    Outcome outcome;
    outcome.newProjectShown = compare.isEmpty();
    outcome.noResultsShown = !compare.isEmpty();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card& card = cards[i];
        if (!card.exists || !card.hasProject) {
            card.shown = false;
            // The vector is not shrunk here, so these indices stay valid until the caller erases;
            // erasing one by one must start from the back.
            outcome.removed.push_back(i);
            continue;
        }
        if (!card.filled)
            continue;
        // With stored, filled cards "Alpha" and "Beta", the text "al" shows Alpha, hides Beta and
        // clears noResultsShown.
        if (Matches(card.name, compare)) {
            if (card.inStore) {
                card.shown = true;
                outcome.noResultsShown = false;
            }
        } else {
            card.shown = false;
        }
    }
    return outcome;
}

} // namespace VEXO::Navigation
