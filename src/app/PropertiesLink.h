#pragma once

class QWidget;

namespace VEXO::Navigation {
class EditionSideBar;
}
namespace VEXO::Editor {
class PropertiesPanel;
}
namespace VEXO::Editor::Disposition {
class PageEditor;
}

namespace VEXO::App {

// Puts the properties panel into the side bar's properties tab, and the button that leaves
// handle mode into the chrome over the side bar's place (shown only in handle mode).
class PropertiesLink {
public:
    static Editor::PropertiesPanel* Install(Navigation::EditionSideBar* sideBar, Editor::Disposition::PageEditor* editor,
                                            QWidget* chrome);
};

} // namespace VEXO::App
