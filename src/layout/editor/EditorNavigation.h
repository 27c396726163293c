#pragma once

#include <QUuid>

#include <optional>
#include <vector>

namespace VEXO::Editor::Disposition {

// The rules of stepping through the cases of a page and the pages of a project, apart from
// any screen. Cases stop at both ends; pages wrap around both ways.
class EditorNavigation {
public:
    // The case the next or previous step lands on, from the page's left-to-right order and the
    // focused case (none: the place 0, so the next step goes to the second case). A focused case
    // the order does not hold lands on the first. Nothing when the page has no case.
    static std::optional<QUuid> NextCase(const std::vector<QUuid>& ordered, const std::optional<QUuid>& focused);
    static std::optional<QUuid> PreviousCase(const std::vector<QUuid>& ordered, const std::optional<QUuid>& focused);

    // The place of the next or previous page among `count` pages from the open page's place;
    // -1 when there is no page. An open page outside the list (place -1) goes to the first.
    static int NextPage(int count, int place);
    static int PreviousPage(int count, int place);

private:
    static int Place(const std::vector<QUuid>& ordered, const std::optional<QUuid>& focused);
};

} // namespace VEXO::Editor::Disposition
