#pragma once

#include "core/Event.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace VEXO::Editor::Disposition {

class EditorView;
class PageEditor;

// The page editor's screen on the reference canvas: the editor view over the whole screen and
// the handle-mode button. It shows itself while the project flow is at page editing.
class PageEditorScreen : public QWidget {
    Q_OBJECT
public:
    PageEditorScreen(PageEditor* editor, QWidget* parent = nullptr);

    EditorView* View() const { return view_; }
    QPushButton* HandleButton() const { return handleButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshButton();

    PageEditor* editor_;
    EditorView* view_;
    QPushButton* handleButton_;
    Subscription languageSubscription_;
};

} // namespace VEXO::Editor::Disposition
