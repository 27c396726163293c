/*
 * Connects the picture library to the corpus browser and to the page editor through callbacks.
 * Install builds the widgets and sets the callbacks; a drag released over the canvas then reaches
 * Drop, which turns the point from layer to view, scene and panel coordinates and adds the picture
 * to the panel found there. The callbacks hold guarded pointers, because the widgets they use may
 * be destroyed first.
 */
#include "app/CorpusBrowserLink.h"

#include "assets/AssetManager.h"
#include "assets/browser/ClusterDisplay.h"
#include "assets/library/AssetDisplay.h"
#include "assets/library/AssetPreview.h"
#include "assets/library/AssetSourceItem.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "core/ActionStack.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "ui/ModalManager.h"

#include <QPointer>

namespace VEXO::App {

Editor::ClusterDisplay* CorpusBrowserLink::Install(QWidget* layer, QWidget* libraryPanel,
                                                   Editor::Disposition::PageEditorScreen* editor)
{
    auto* browser = new Editor::ClusterDisplay(layer);
    browser->hide();
    Editor::AssetSourceItem::ghostLayer = layer;
    QPointer<Editor::Disposition::PageEditorScreen> screen(editor);
    // dropInto is static and can outlive the editor screen. The QPointer turns null when the
    // screen is destroyed, and the drop then returns false.
    Editor::AssetPreview::dropInto = [screen](QWidget* ghostLayer, QPoint point, const QUuid& id) {
        return screen && Drop(screen, ghostLayer, point, id);
    };
    if (!libraryPanel)
        return browser;
    // The library covers the panel's placeholder.
    auto* library = new Editor::AssetDisplay(libraryPanel);
    library->setGeometry(libraryPanel->rect());
    QPointer<Editor::ClusterDisplay> kept(browser);
    library->openCorpora = [kept] { Open(kept); };
    library->raise();
    library->show();
    return browser;
}

void CorpusBrowserLink::Open(Editor::ClusterDisplay* browser)
{
    // Null when the browser was destroyed before the button was pressed.
    if (browser)
        Utilities::ModalManager::PreLoadedModal(browser);
}

bool CorpusBrowserLink::Drop(Editor::Disposition::PageEditorScreen* editor, QWidget* layer, QPoint layerPoint, const QUuid& id)
{
    using Editor::Disposition::PageEditor;
    PageEditor* pages = PageEditor::Instance();
    auto* store = Navigation::AssetManager::Instance();
    // The ancestor test matters for the next step: QWidget::mapFrom needs the layer to be a
    // parent, direct or not, of the viewport.
    if (!editor || !layer || !pages || !pages->Renderer() || !store || !store->FindLocalAsset(id) || !layer->isAncestorOf(editor))
        return false;
    QWidget* viewport = editor->View()->viewport();
    const QPoint inView = viewport->mapFrom(layer, layerPoint);
    // A point over the side bar maps outside the viewport rectangle. Without this test it could
    // still hit a panel scrolled out of sight, since mapToScene accepts points beyond the view.
    if (!viewport->rect().contains(inView) || !editor->isVisible())
        return false;
    const QPointF scenePoint = editor->View()->mapToScene(inView);
    for (Editor::Disposition::WCase* panel : pages->Renderer()->Cases()) {
        if (!panel || !panel->isVisible())
            continue;
        const QPointF local = panel->mapFromScene(scenePoint);
        // ContentRect is compared in the panel's own coordinates. The first visible panel that
        // holds the point takes the picture, and the search ends there.
        if (!panel->ContentRect().contains(local))
            continue;
        auto record = std::make_shared<Serialization::AssetData>();
        record->sourceId = id;
        Editor::AssetItem* item = panel->Content()->AddAsset(record, local);
        const auto source = store->FindLocalAsset(id);
        if (source && source->bubbleData && source->bubbleData->fields)
            panel->Content()->AddBubbleTexts(item, *source->bubbleData->fields);
        pages->MarkEdited();
        Utilities::ActionStack::Push(nullptr, nullptr, true);
        // Without a selector the picture is still placed, and the drop still counts as done.
        if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
            selector->FocusItem(item, false);
        return true;
    }
    return false;
}

} // namespace VEXO::App
