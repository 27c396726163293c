#pragma once

#include "core/Result.h"
#include "drawing/DrawProperties.h"
#include "drawing/TextureEditor.h"
#include "drawing/ToolPreview.h"
#include "ui/KeyHandler.h"

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace VEXO::Serialization {
class AssetSourceData;
}
namespace VEXO::Utilities {
class ToolTipStackCustom;
}

namespace VEXO::Drawings {

class BrushPreviewOverlay;
class CanvasView;
class DrawToolPanel;

// The drawing editor screen, shown as the full-screen modal: the canvas in a scroll view at a
// zoom, the tool column, undo and redo, zoom, save and close with the quit confirmation. It
// opens the canvas on a picture of the project store (saved back through the store) or on a
// bare picture handed over by a caller (given back through the caller's callback).
//
// Callers open it with Open(...), which does what the callers of Initialise must: open the
// canvas, then slide the screen in as the full-screen modal whose close callback saves a
// changed picture (QuitAssetEdition).
class AssetEditorManager : public QWidget {
    Q_OBJECT
public:
    using TextureCallback = std::function<void(const QImage&)>;

    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 4.0;
    static constexpr double ZoomStep = 0.25;
    // A bare picture leaves this much room under it (the character screens' buttons).
    static constexpr double BareTextureMargin = 120.0;

    explicit AssetEditorManager(QWidget* parent = nullptr);
    ~AssetEditorManager() override;

    // The first one made; a second never installs itself.
    static AssetEditorManager* Instance() { return instance; }

    // The largest quarter step at which `picture` fits `viewport`: at most 1 (2 for a bare
    // picture, whose height counts BareTextureMargin more), at least 0.25.
    static double InitialZoom(QSizeF picture, QSizeF viewport, bool bareTexture);

    // Opens the canvas on the project-store picture `sourceId`; false (logged) when the store
    // does not hold it, and the screen stays hidden.
    bool Initialise(const QUuid& sourceId);
    // Opens the canvas on a copy of `texture`; the result goes to `callback` when saved.
    void Initialise(const QImage& texture, TextureCallback callback);
    // Initialise, then slide in as the full-screen modal.
    bool Open(const QUuid& sourceId);
    void Open(const QImage& texture, TextureCallback callback);

    void UpdateZoomStatus(double zoomValue);
    void ZoomIn();
    void ZoomOut();

    // With On and nothing changed, quits without saving at once; otherwise shows or hides the
    // quit confirmation.
    void DisplayConfirmationQuit(bool On);
    // The close button: quits at once when nothing changed, else asks first.
    void RequestQuit();
    // Closes the canvas, saving a changed picture. When that save fails the canvas stays open
    // and the screen slides back in, so the drawing is never lost.
    void QuitAssetEdition();
    void QuitWithoutSave();
    // Saves `changes` when the picture changed. A failed save is told ("TO_save_failed") and
    // the picture stays marked changed.
    Result SaveChanges(const QImage& changes);
    // The save button: saves the picture as it is now and keeps editing.
    Result SaveIntoAsset();
    void DisplayWandConfirmation(bool On);
    void ChangeMade() { isChanged = true; }
    void SetUndoDisplay(bool On);
    void SetRedoDisplay(bool On);
    float Width() const { return editor.GetWidth(); }
    float Height() const { return editor.GetHeight(); }

    TextureEditor& Editor() { return editor; }
    DrawProperties& Properties() { return properties; }
    ToolPreview& Preview() { return preview; }
    CanvasView* Canvas() const { return canvasView; }
    QScrollArea* Scroll() const { return scroll; }
    // The column the tool panels go in.
    QWidget* ToolColumn() const { return toolColumn; }
    DrawToolPanel* ToolPanel() const { return toolPanel; }
    BrushPreviewOverlay* Overlay() const { return overlay; }
    double Zoom() const { return zoom; }
    bool IsChanged() const { return isChanged; }
    bool IsConfirmationShown() const { return confirmShown; }
    bool IsWandConfirmationShown() const { return wandConfirmShown; }
    bool SimpleTextureMode() const { return simpleTextureMode; }
    const QUuid& CurrentSourceId() const { return currentSourceId; }

    // How the screen tells the user (`key` a language-table key); defaults to the toast layer.
    std::function<void(const QString& key, bool alert)> toast;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildTopBar();
    void BuildToolColumn();
    void BuildConfirmation();
    void Layout();
    void Opened(bool bareTexture);
    void ShowCanvas(bool on);
    void CloseModal();
    void HoldKeys(bool on);
    void Toast(const QString& key, bool alert) const;
    QSizeF ViewportSize() const;

    static inline AssetEditorManager* instance = nullptr;

    TextureEditor editor;
    ToolPreview preview;
    DrawProperties properties;
    std::shared_ptr<Serialization::AssetSourceData> currentAsset;
    QUuid currentSourceId;
    double zoom = 1.0;
    bool simpleTextureMode = false;
    TextureCallback simpleTextureCallback;
    bool isChanged = false;
    bool confirmShown = false;
    bool wandConfirmShown = false;

    QWidget* topBar = nullptr;
    QWidget* toolColumn = nullptr;
    QScrollArea* scroll = nullptr;
    CanvasView* canvasView = nullptr;
    QWidget* confirmQuitButton = nullptr;
    DrawToolPanel* toolPanel = nullptr; // holds the wand panel, `wandOptions`
    BrushPreviewOverlay* overlay = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* RedoButton = nullptr;
    QPushButton* zoomInButton = nullptr;
    QPushButton* zoomOutButton = nullptr;
    QLabel* zoomLabel = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* quitButton = nullptr;
    Utilities::ToolTipStackCustom* tooltips = nullptr;
    // Every keyboard action while open: the editor's own, and the page's held still below.
    std::vector<UI::KeyHandler> keys;
};

} // namespace VEXO::Drawings
