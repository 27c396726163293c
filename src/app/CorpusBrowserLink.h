#pragma once

#include <QPoint>
#include <QUuid>

class QWidget;

namespace VEXO::Editor {
class AssetDisplay;
class ClusterDisplay;
namespace Disposition {
class PageEditorScreen;
}
} // namespace VEXO::Editor

namespace VEXO::App {

// Puts the picture library in the running scene: the library panel fills the side bar's
// library tab, its drags drop into the editor's panels, and its corpus button shows the corpus
// browser, built once (so it follows every rebuild of the corpus list from the start) and shown
// as a kept centre dialog.
class CorpusBrowserLink {
public:
    // `layer` is the canvas root: it owns the browser until its first showing and draws the
    // drag ghost; `libraryPanel` gets the library panel.
    static Editor::ClusterDisplay* Install(QWidget* layer, QWidget* libraryPanel, Editor::Disposition::PageEditorScreen* editor);
    static void Open(Editor::ClusterDisplay* browser);
    // Places picture `id` of the project store in the panel under `layerPoint`; a speech bubble
    // comes with its texts; one undo step. False outside every panel.
    static bool Drop(Editor::Disposition::PageEditorScreen* editor, QWidget* layer, QPoint layerPoint, const QUuid& id);
};

} // namespace VEXO::App
