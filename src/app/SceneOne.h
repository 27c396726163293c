#pragma once

#include "app/ReferenceCanvas.h"
#include "ui/UiLayers.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace VEXO {
class FileImportManager;
class InputManager;
class PedagoManager;
class TouchInput;
} // namespace VEXO
namespace VEXO::Utilities {
class ActionStack;
class CaseSelector;
class FileDialogPicker;
class ItemOutlineManager;
} // namespace VEXO::Utilities
namespace VEXO::Editor::Disposition {
class PageEditor;
}
namespace VEXO::Editor {
class ToolbarManager;
}
namespace VEXO::Editor::Global {
class EditorManager;
}
namespace VEXO::Navigation {
class AssetManager;
class CharacterManager;
class ProjectManager;
class ProjectStepMachine;
class StateManager;
class UserManager;
} // namespace VEXO::Navigation

namespace VEXO::App {

class CharacterLoadNotice;
class EditorLink;
class ExportLink;

// Scene 1: the main window with every manager but the start-up one, and all screens, on the
// reference canvas. Layers, bottom to top: pages, chrome (bars and panels over the pages),
// modals, tool-tips, toasts, loading overlay.
//
// To add a screen: build it in AddScreens() with AddPage (a whole-canvas page) or AddChrome
// (anything drawn over the pages); a screen object shows and hides itself from the step
// machine. To add a manager: create it in CreateManagers() (its single instance installs
// itself there) and, when it must run once every manager exists, call it in StartManagers().
class SceneOne : public QMainWindow {
public:
    explicit SceneOne(QWidget* parent = nullptr);
    ~SceneOne() override;

    // The corpora drawn at build time (tools/make_corpora), imported behind the overlay at the
    // first start. Scene tests that are not about corpora start without them.
    static inline QStringList packagedCorpora = {QStringLiteral("characters"), QStringLiteral("bubbles"),
                                                 QStringLiteral("onomatopoeia"), QStringLiteral("backgrounds")};

    ReferenceCanvas* Canvas() const { return canvas_; }
    QWidget* PageLayer() const { return pageLayer_; }
    const Utilities::UiLayers& Layers() const { return layers_; }
    // The export rig, its dispatch and the export dialog's entry.
    ExportLink* Exports() const { return exportLink_.get(); }

    // Puts `page` on the page layer, covering the canvas.
    void AddPage(QWidget* page);
    // Puts `widget` over every page and under the modal layers, at its own geometry.
    void AddChrome(QWidget* widget);

protected:
    // Closing the window leaves the open project like the quit button: saved first, and the
    // window stays when that save fails.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateManagers();
    void AddScreens();
    // The desktop chrome (top bar, footer, editor side bar) and the placeholder steps.
    void AddChromeScreens();
    void StartManagers();

    QPointer<ReferenceCanvas> canvas_;
    QPointer<QObject> keyFilter_;
    QPointer<QWidget> pageLayer_;
    Utilities::UiLayers layers_;

    // Managers of the scene, in creation order (destroyed in reverse).
    std::unique_ptr<InputManager> input_;
    std::unique_ptr<Utilities::ActionStack> actions_;
    std::unique_ptr<Navigation::UserManager> users_;
    std::unique_ptr<Navigation::ProjectManager> projects_;
    std::unique_ptr<Navigation::CharacterManager> characters_;
    std::unique_ptr<CharacterLoadNotice> characterNotice_;
    std::unique_ptr<FileImportManager> fileImport_;
    std::unique_ptr<Navigation::AssetManager> assets_;
    std::unique_ptr<Navigation::StateManager> steps_;
    std::unique_ptr<Navigation::ProjectStepMachine> projectSteps_;
    std::unique_ptr<PedagoManager> pedago_;
    std::unique_ptr<Editor::Disposition::PageEditor> pageEditor_;
    // The export rig and the page generator plugged into the editor; goes before the editor.
    std::unique_ptr<ExportLink> exportLink_;
    std::unique_ptr<Utilities::FileDialogPicker> filePicker_;
    std::unique_ptr<EditorLink> editorLink_;
    // Focus and selection of the page editor, and the touches they read.
    std::unique_ptr<TouchInput> touches_;
    std::unique_ptr<Editor::Global::EditorManager> focus_;
    std::unique_ptr<Utilities::ItemOutlineManager> outlines_;
    std::unique_ptr<Utilities::CaseSelector> selector_;
    // The toolbar's mode, dispatch and page keys.
    std::unique_ptr<Editor::ToolbarManager> toolbar_;
};

} // namespace VEXO::App
