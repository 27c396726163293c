/*
 * Sends a click's `action` through the page editor's SaveChangeBefore when an editor instance
 * exists, and otherwise runs it directly if one is set.
 */
#include "layout/editor/SaveChecker.h"

#include "layout/editor/PageEditor.h"

namespace VEXO::Utilities {

SaveChecker::SaveChecker(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] { OnClick(); });
}

void SaveChecker::OnClick()
{
    if (Editor::Disposition::PageEditor* editor = Editor::Disposition::PageEditor::Instance())
        editor->SaveChangeBefore(action);
    else if (action)
        action();
}

} // namespace VEXO::Utilities
