#pragma once

#include "core/Event.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;

namespace VEXO::Utilities {
template <class Editor>
class ToolTipStackEditor;
}
namespace VEXO::Utilities::EmptyState {
class EmptyEditorState;
}
namespace VEXO::Editor::Global {
class PageNavigationButton;
}
namespace VEXO::Editor {
class Toolbar;
}

namespace VEXO::Editor::Disposition {

class EditorView;
class PageEditor;

// The page editor's screen on the reference canvas: the toolbar along the top, the editor view
// under it (so the toolbar never covers the page), the handle-mode button, the row of
// navigation buttons (pages, cases, whole page, project view) and the empty-page hint over the
// view. It shows itself while the project flow is at page editing.
class PageEditorScreen : public QWidget {
    Q_OBJECT
public:
    PageEditorScreen(PageEditor* editor, QWidget* parent = nullptr);
    ~PageEditorScreen() override;

    EditorView* View() const { return view_; }
    Editor::Toolbar* Bar() const { return toolbar_; }
    QPushButton* HandleButton() const { return handleButton_; }
    Utilities::EmptyState::EmptyEditorState* Hint() const { return hint_; }
    QWidget* NavigationRow() const { return navigation_; }
    Utilities::ToolTipStackEditor<PageEditor>* Tips() const { return tips_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RefreshButton();
    void RefreshNavigation();

    PageEditor* editor_;
    EditorView* view_;
    Editor::Toolbar* toolbar_;
    QPushButton* handleButton_;
    Utilities::EmptyState::EmptyEditorState* hint_;
    QWidget* navigation_;
    std::vector<std::pair<Global::PageNavigationButton*, const char*>> navigationButtons_;
    Subscription styleSubscription_;
    Subscription languageSubscription_;
    std::unique_ptr<Utilities::ToolTipStackEditor<PageEditor>> tips_;
    bool pagesTabTip_ = false;
};

} // namespace VEXO::Editor::Disposition
