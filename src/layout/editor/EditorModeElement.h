#pragma once

#include "core/Event.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateElement.h"

namespace VEXO::Editor {

// A screen part shown only for the editor states in its mask.
class EditorModeElement : public Navigation::StateElement<Disposition::PageEditor::EditorState> {
public:
    using EditorState = Disposition::PageEditor::EditorState;

    explicit EditorModeElement(std::vector<EditorState> states = {});

    // Follows the editor's state and applies the current one at once; nothing while no page
    // editor exists.
    void Subscribe() override;
    void UnSubscribe() override;

private:
    Subscription subscription_;
};

} // namespace VEXO::Editor
