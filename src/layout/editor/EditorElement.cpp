/*
 * Feeds HandleStepChanged with the editor's style, first the current one and then each change the
 * event brings.
 */
#include "layout/editor/EditorElement.h"

namespace VEXO::Editor {

using Disposition::PageEditor;

EditorElement::EditorElement(std::vector<EditorStyle> states) : StateElement(std::move(states)) {}

void EditorElement::Subscribe()
{
    PageEditor* editor = PageEditor::Instance();
    if (!editor)
        return;
    // The handler captures this, so the subscription is held as a member of the element.
    subscription_ = PageEditor::OnEditorStyleChanged.Subscribe([this](EditorStyle style) { HandleStepChanged(style); });
    HandleStepChanged(editor->CurrentStyle());
}

void EditorElement::UnSubscribe()
{
    if (PageEditor::Instance())
        subscription_.Reset();
}

} // namespace VEXO::Editor
