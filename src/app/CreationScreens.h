#pragma once

#include "navigation/titlebar/ActiveProjectDisplay.h"

#include <QObject>

namespace VEXO::Editor::Disposition {
class PageEditor;
}
namespace VEXO::Navigation {
class ProjectManager;
}

namespace VEXO::App {

class EditorLink;
class SceneOne;

// The creation pages (format steps, composition, free format, validation) and the title bar
// of scene 1, and the page editor lent to the last creation step. Lives with the canvas.
class CreationScreens : public QObject {
    Q_OBJECT
public:
    static CreationScreens* Add(SceneOne& scene, Navigation::ProjectManager& projects,
                                Editor::Disposition::PageEditor& editor, EditorLink& link);
    ~CreationScreens() override;

private:
    explicit CreationScreens(QObject* parent) : QObject(parent) {}

    Navigation::ActiveProjectDisplay display_;
};

} // namespace VEXO::App
