/*
 * Feeds HandleStepChanged with the editor's state, first the current one and then each change.
 */
#include "layout/editor/EditorModeElement.h"

namespace VEXO::Editor {

using Disposition::PageEditor;

EditorModeElement::EditorModeElement(std::vector<EditorState> states) : StateElement(std::move(states)) {}

// Subscribing comes before the current state is applied, so a change raised while applying it is
// heard too.
void EditorModeElement::Subscribe()
{
    PageEditor* editor = PageEditor::Instance();
    if (!editor)
        return;
    subscription_ = PageEditor::OnNewEditorState.Subscribe([this](EditorState state) { HandleStepChanged(state); });
    HandleStepChanged(editor->CurrentState());
}

void EditorModeElement::UnSubscribe()
{
    if (PageEditor::Instance())
        subscription_.Reset();
}

} // namespace VEXO::Editor
