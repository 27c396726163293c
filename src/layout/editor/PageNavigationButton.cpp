/*
 * Turns a click into a PageEditor::Navigate call with the button's action; the editor is looked up
 * at click time, and without one the click does nothing.
 */
#include "layout/editor/PageNavigationButton.h"

#include "layout/editor/PageEditor.h"

namespace VEXO::Editor::Global {

PageNavigationButton::PageNavigationButton(PageNavigationAction action, QWidget* parent)
    : QPushButton(parent), action(action)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] { OnClick(); });
}

void PageNavigationButton::OnClick()
{
    if (Disposition::PageEditor* editor = Disposition::PageEditor::Instance())
        editor->Navigate(action);
}

} // namespace VEXO::Editor::Global
