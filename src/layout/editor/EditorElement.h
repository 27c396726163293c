#pragma once

#include "core/Event.h"
#include "layout/editor/PageEditor.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace VEXO::Editor {

// A screen part that shows itself only for the editor styles in its mask.
class EditorElement {
public:
    using EditorStyle = Disposition::PageEditor::EditorStyle;

    EditorElement(QWidget* target, std::vector<EditorStyle> mask);

    // Follows the editor's style from now on and applies the current one; nothing while no
    // page editor exists.
    void Subscribe();
    void UnSubscribe();
    void HandleStepChanged(EditorStyle style);

private:
    QPointer<QWidget> target_;
    std::vector<EditorStyle> mask_;
    Subscription subscription_;
};

} // namespace VEXO::Editor
