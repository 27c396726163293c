#include "layout/editor/EditorElement.h"

#include <algorithm>

namespace VEXO::Editor {

EditorElement::EditorElement(QWidget* target, std::vector<EditorStyle> mask)
    : target_(target), mask_(std::move(mask))
{
}

void EditorElement::Subscribe()
{
    Disposition::PageEditor* editor = Disposition::PageEditor::Instance();
    if (!editor)
        return;
    subscription_ = Disposition::PageEditor::OnEditorStyleChanged.Subscribe(
        [this](EditorStyle style) { HandleStepChanged(style); });
    HandleStepChanged(editor->CurrentStyle());
}

void EditorElement::UnSubscribe()
{
    if (Disposition::PageEditor::Instance())
        subscription_.Reset();
}

void EditorElement::HandleStepChanged(EditorStyle style)
{
    if (target_)
        target_->setVisible(std::find(mask_.begin(), mask_.end(), style) != mask_.end());
}

} // namespace VEXO::Editor
