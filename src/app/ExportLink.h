#pragma once

#include <memory>

namespace VEXO::Editor::Disposition {
class PageEditor;
}
namespace VEXO::Utilities::Export {
class ExportManager;
}

namespace VEXO::App {

// Plugs the export rig and the page generator into the page editor: new pages come from the
// generator for the project's format (and the endless page's rows take its case size), and
// every saved or created page gets its thumbnail from the rig. The rig's toasts, modal and
// overlay calls go to the toolkit.
class ExportLink {
public:
    explicit ExportLink(Editor::Disposition::PageEditor& editor);
    ~ExportLink();
    ExportLink(const ExportLink&) = delete;
    ExportLink& operator=(const ExportLink&) = delete;

    // Starts the rig's per-frame service and sets the editor's hooks.
    void Start();
    Utilities::Export::ExportManager& Rig() { return *rig_; }

private:
    Editor::Disposition::PageEditor& editor_;
    std::unique_ptr<Utilities::Export::ExportManager> rig_;
};

} // namespace VEXO::App
