/*
 * Makes one hidden drawing editor, connects the library's edit and new-picture actions to it
 * through callbacks, and saves an open, changed drawing on request.
 */
#include "app/DrawingEditorLink.h"

#include "assets/library/AssetDisplay.h"
#include "assets/library/AssetSourceItem.h"
#include "drawing/screen/AssetEditorManager.h"
#include "drawing/screen/DimensionSelector.h"

#include <QPointer>

namespace VEXO::App {

Drawings::AssetEditorManager* DrawingEditorLink::Install(QWidget* layer, QWidget* libraryPanel)
{
    auto* editor = new Drawings::AssetEditorManager(layer);
    editor->hide();
    QPointer<Drawings::AssetEditorManager> kept(editor);
    Editor::AssetSourceItem::editAsset = [kept](const QUuid& id) {
        if (kept)
            kept->Open(id);
    };
    // findChild sees the library only once it is built, so CorpusBrowserLink::Install must have
    // filled this panel first; otherwise newPicture is not set here.
    if (libraryPanel)
        if (auto* library = libraryPanel->findChild<Editor::AssetDisplay*>())
            library->newPicture = [] { Drawings::DimensionSelector::Show(); };
    return editor;
}

Result DrawingEditorLink::SaveOpenDrawing()
{
    Drawings::AssetEditorManager* editor = Drawings::AssetEditorManager::Instance();
    if (!editor || !editor->Editor().IsOpen() || !editor->IsChanged())
        return Result::Ok();
    return editor->SaveIntoAsset();
}

void DrawingEditorLink::Uninstall()
{
    Editor::AssetSourceItem::editAsset = nullptr;
}

} // namespace VEXO::App
