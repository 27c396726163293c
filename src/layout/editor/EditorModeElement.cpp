#include "layout/editor/EditorModeElement.h"

#include <algorithm>

namespace VEXO::Editor {

EditorModeElement::EditorModeElement(QWidget* target, std::vector<EditorState> mask)
    : target_(target), mask_(std::move(mask))
{
}

void EditorModeElement::Subscribe()
{
    Disposition::PageEditor* editor = Disposition::PageEditor::Instance();
    if (!editor)
        return;
    subscription_ = Disposition::PageEditor::OnNewEditorState.Subscribe(
        [this](EditorState state) { HandleStepChanged(state); });
    HandleStepChanged(editor->CurrentState());
}

void EditorModeElement::UnSubscribe()
{
    if (Disposition::PageEditor::Instance())
        subscription_.Reset();
}

void EditorModeElement::HandleStepChanged(EditorState state)
{
    if (target_)
        target_->setVisible(std::find(mask_.begin(), mask_.end(), state) != mask_.end());
}

} // namespace VEXO::Editor
