/*
 * Turns the focused case into an index and steps it by one, clamped to the list for cases and
 * wrapped by a remainder for pages.
 */
#include "layout/editor/EditorNavigation.h"

#include <algorithm>

namespace VEXO::Editor::Disposition {

// No focus gives 0 and a focus missing from the list gives -1, so the callers can treat the two
// differently.
int EditorNavigation::Place(const std::vector<QUuid>& ordered, const std::optional<QUuid>& focused)
{
    if (!focused)
        return 0;
    auto found = std::find(ordered.begin(), ordered.end(), *focused);
    return found == ordered.end() ? -1 : static_cast<int>(found - ordered.begin());
}

std::optional<QUuid> EditorNavigation::NextCase(const std::vector<QUuid>& ordered, const std::optional<QUuid>& focused)
{
    if (ordered.empty())
        return std::nullopt;
    const int i = Place(ordered, focused);
    if (i < 0)
        return ordered.front();
    // In a list of three, index 2 gives min(2, 3) = 2, so the last case stays.
    return ordered[std::size_t(std::min<int>(int(ordered.size()) - 1, i + 1))];
}

std::optional<QUuid> EditorNavigation::PreviousCase(const std::vector<QUuid>& ordered,
                                                    const std::optional<QUuid>& focused)
{
    if (ordered.empty())
        return std::nullopt;
    const int i = Place(ordered, focused);
    if (i < 0)
        return ordered.front();
    return ordered[std::size_t(std::max(0, i - 1))];
}

int EditorNavigation::NextPage(int count, int place)
{
    if (count <= 0)
        return -1;
    if (place < 0 || place >= count)
        return 0;
    return (place + 1) % count;
}

int EditorNavigation::PreviousPage(int count, int place)
{
    if (count <= 0)
        return -1;
    if (place < 0 || place >= count)
        return 0;
    // Adding count keeps the remainder from going negative: place 0 of 4 gives 3.
    return (place + count - 1) % count;
}

} // namespace VEXO::Editor::Disposition
