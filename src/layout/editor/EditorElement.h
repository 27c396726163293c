#pragma once

#include "core/Event.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateElement.h"

namespace VEXO::Editor {

// A screen part shown only for the editor styles in its mask.
class EditorElement : public Navigation::StateElement<Disposition::PageEditor::EditorStyle> {
public:
    using EditorStyle = Disposition::PageEditor::EditorStyle;

    explicit EditorElement(std::vector<EditorStyle> states = {});

    // Follows the editor's style and applies the current one at once; nothing while no page
    // editor exists.
    void Subscribe() override;
    void UnSubscribe() override;

private:
    Subscription subscription_;
};

} // namespace VEXO::Editor
