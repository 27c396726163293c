#pragma once

#include "core/Result.h"

class QWidget;

namespace VEXO::Drawings {
class AssetEditorManager;
}

namespace VEXO::App {

// Puts the drawing editor in the running scene: one editor screen, made once and slid in as
// the full-screen modal, opened by the library tiles' edit button and by the new-picture
// dialog behind the library's "new picture" button.
class DrawingEditorLink {
public:
    // `layer` owns the editor until its first showing; `libraryPanel` holds the library panel.
    static Drawings::AssetEditorManager* Install(QWidget* layer, QWidget* libraryPanel);
    // Drops the hooks into the scene (before its screens go).
    static void Uninstall();
    // Saves a changed picture open in the editor (the window is closing); fails when that save
    // fails, so the window can stay.
    static Result SaveOpenDrawing();
};

} // namespace VEXO::App
