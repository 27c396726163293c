#pragma once

#include "core/Event.h"
#include "layout/editor/PageEditor.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace VEXO::Editor {

// A screen part that shows itself only for the editor states in its mask.
class EditorModeElement {
public:
    using EditorState = Disposition::PageEditor::EditorState;

    EditorModeElement(QWidget* target, std::vector<EditorState> mask);

    // Follows the editor's state from now on and applies the current one; nothing while no
    // page editor exists.
    void Subscribe();
    void UnSubscribe();
    void HandleStepChanged(EditorState state);

private:
    QPointer<QWidget> target_;
    std::vector<EditorState> mask_;
    Subscription subscription_;
};

} // namespace VEXO::Editor
