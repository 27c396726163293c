#pragma once

#include "core/Event.h"
#include "core/Result.h"

namespace VEXO::Editor::Disposition {
class PageEditor;
}
namespace VEXO::Navigation {
class ProjectManager;
}

namespace VEXO::App {

// What the scene lends the navigation screens of the page editor, which they cannot see:
// the saver for leaving a project (the open page with the whole project when the editor holds
// one, else the script), and the first page opened whenever the flow reaches page editing while
// the editor holds no page of the open project (a project resumed there, until the page list
// lands, or one walked there with the footer), after giving the project its pages when it has
// none.
class EditorLink {
public:
    EditorLink(Navigation::ProjectManager& projects, Editor::Disposition::PageEditor& editor);
    ~EditorLink();
    EditorLink(const EditorLink&) = delete;
    EditorLink& operator=(const EditorLink&) = delete;

    // Saves what is open; Ok when no project is open.
    Result SaveOpenWork();
    void SelectFirstPage();
    // Whether the editor shows a page of the open project.
    bool EditsOpenProject() const;

private:
    void HandleStep(int step);

    Navigation::ProjectManager& projects_;
    Editor::Disposition::PageEditor& editor_;
    bool selecting_ = false;
    Subscription steps_;
};

} // namespace VEXO::App
