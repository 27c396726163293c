#pragma once

#include "core/Event.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;

namespace VEXO::Utilities {
template <class Editor>
class ToolTipStackEditor;
}

namespace VEXO::Editor::Disposition {

class EditorView;
class PageEditor;

// The page editor's screen on the reference canvas: the editor view over the whole screen and
// the handle-mode button. It shows itself while the project flow is at page editing.
class PageEditorScreen : public QWidget {
    Q_OBJECT
public:
    PageEditorScreen(PageEditor* editor, QWidget* parent = nullptr);
    ~PageEditorScreen() override;

    EditorView* View() const { return view_; }
    QPushButton* HandleButton() const { return handleButton_; }
    Utilities::ToolTipStackEditor<PageEditor>* Tips() const { return tips_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RefreshButton();

    PageEditor* editor_;
    EditorView* view_;
    QPushButton* handleButton_;
    Subscription languageSubscription_;
    std::unique_ptr<Utilities::ToolTipStackEditor<PageEditor>> tips_;
    bool pagesTabTip_ = false;
};

} // namespace VEXO::Editor::Disposition
