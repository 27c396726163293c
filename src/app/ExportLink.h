#pragma once

#include <QPointer>

#include <memory>

namespace VEXO::Editor::Disposition {
class PageEditor;
}
namespace VEXO::Utilities::Effect {
class PostProcessEffect;
}
namespace VEXO::Utilities::Export {
class ExportDispatch;
class ExportManager;
class ExportModal;
} // namespace VEXO::Utilities::Export

namespace VEXO::App {

// Plugs the export rig and the page generator into the page editor: new pages come from the
// generator for the project's format (and the endless page's rows take its case size), and
// every saved or created page gets its thumbnail from the rig. The rig's toasts, modal and
// overlay calls go to the toolkit.
//
// It also owns the export dialog's side: the effect pass on the rig's camera (its materials
// live as long as the scene, so adjustments persist from one export to the next) and the
// dispatch, whose hooks it fills: the loading overlay with progress and a cancel button, the
// toasts, the share sheet, the video's save dialog (platform/FilePicker), the project's picture
// store and the rig-drawn animation of the video.
class ExportLink {
public:
    explicit ExportLink(Editor::Disposition::PageEditor& editor);
    ~ExportLink();
    ExportLink(const ExportLink&) = delete;
    ExportLink& operator=(const ExportLink&) = delete;

    // Starts the rig's per-frame service and sets the editor's hooks.
    void Start();
    Utilities::Export::ExportManager& Rig() { return *rig_; }
    Utilities::Export::ExportDispatch& Dispatch() { return *dispatch_; }
    Utilities::Effect::PostProcessEffect& Effects() { return *effect_; }

    // The toolbar's EXPORT and SHARE: the dialog on the zoomed-in case (export only), else on
    // the pages the editor shows (the open page, or every page from the page list). Nothing
    // while a dialog is already up or there is nothing to export.
    Utilities::Export::ExportModal* OpenExport(bool share);
    Utilities::Export::ExportModal* OpenDialog() const;

    // Animation seconds per video second; tests shorten the holds with more than 1.
    static inline double videoSpeed = 1.0;

private:
    void FillDispatchHooks();

    Editor::Disposition::PageEditor& editor_;
    std::unique_ptr<Utilities::Export::ExportManager> rig_;
    std::shared_ptr<Utilities::Effect::PostProcessEffect> effect_;
    std::unique_ptr<Utilities::Export::ExportDispatch> dispatch_;
    QPointer<Utilities::Export::ExportModal> modal_;
};

} // namespace VEXO::App
