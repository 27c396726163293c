#pragma once

#include "ui/ToolTipStackBound.h"

namespace VEXO::Utilities {

// The page editor's tips, shown for its editor styles: bound to the editor's style event,
// and only when an editor exists at that moment. `Editor` is the page editor class
// (ToolTipStackEditor<Disposition::PageEditor>); taking it as a parameter keeps the toolkit
// free of the editor it serves.
template <class Editor>
class ToolTipStackEditor : public ToolTipStackBound<typename Editor::EditorStyle> {
public:
    ToolTipStackEditor()
        : ToolTipStackBound<typename Editor::EditorStyle>(Editor::OnEditorStyleChanged,
                                                           [] { return Editor::Instance() != nullptr; })
    {
    }
};

} // namespace VEXO::Utilities
