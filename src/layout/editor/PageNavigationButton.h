#pragma once

#include <QPushButton>

namespace VEXO::Editor::Global {

// A button that sends one navigation action to the page editor: the pages of the project,
// the cases of the page, the project view and the whole page.
class PageNavigationButton : public QPushButton {
    Q_OBJECT
public:
    enum class PageNavigationAction {
        NEXT_PAGE = 0,
        PREVIOUS_PAGE = 1,
        HOME_PAGE = 2,
        NEXT_CASE = 3,
        PREVIOUS_CASE = 4,
        PAGE_VIEW = 5,
    };

    explicit PageNavigationButton(PageNavigationAction action, QWidget* parent = nullptr);

    PageNavigationAction action;

    void OnClick();
};

} // namespace VEXO::Editor::Global
