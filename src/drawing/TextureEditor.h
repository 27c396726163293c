#pragma once

#include "core/Event.h"
#include "core/Result.h"
#include "drawing/DrawProperties.h"
#include "drawing/DrawTools.h"

#include <QImage>
#include <QRect>
#include <QVector2D>

#include <deque>
#include <functional>
#include <optional>

namespace VEXO::Drawings {

// The drawing editor's canvas, without its screen: the edited picture and its two working
// layers, the pointer gestures of each tool, the wand and bucket previews with their
// confirmation, and the undo and redo history as whole-picture snapshots (ten at most).
//
// Layers, all of the picture's size: the picture itself (what is saved), the stroke layer
// (pen and bevel strokes, spray stamps and the bucket preview wait there; empty is the current
// colour's rgb at alpha 0) and the mask (the eraser and the wand write transparency there;
// empty is opaque white). Pointer positions are pixel points of the picture (bottom-up, y up);
// an empty position is a pointer the screen could not place on the picture.
//
// Every gesture is one transaction: the picture is snapshotted once when the gesture starts to
// change it, so one Undo takes back one stroke, tap or confirmed fill.
class TextureEditor {
public:
    enum class Layer { Source, Draw, MagicWand };

    // What the canvas asks of its screen and of the brush preview; any may be left empty.
    struct Hooks {
        std::function<void(bool)> setUndoInteractable;
        std::function<void(bool)> setRedoInteractable;
        std::function<void()> markChanged;                 // the editor screen's change flag
        std::function<void(bool)> enableConfirmation;      // the wand panel's confirm buttons
        std::function<Result(const QImage&)> saveChanges;  // the editor screen saves the picture
        DrawTools::PreviewCallBack setZonePreview;          // the brush preview's fill preview
        std::function<void()> hideZone;
    };

    static constexpr int undoStackSize = 10;
    // Tolerance changes recompute a pending preview at most once per this many frames.
    static constexpr int wandUpdateSpace = 3;
    static constexpr int RightButton = -2;

    TextureEditor() = default;
    ~TextureEditor();
    TextureEditor(const TextureEditor&) = delete;
    TextureEditor& operator=(const TextureEditor&) = delete;

    void SetHooks(Hooks h) { hooks = std::move(h); }

    // Opens the canvas on a copy of `picture` with the tool state `properties` (which must
    // outlive the open canvas). Any earlier gesture or preview state is dropped.
    void Initialise(const QImage& picture, DrawProperties* properties);
    bool IsOpen() const { return open; }
    float GetWidth() const { return float(sourceTexture.width()); }
    float GetHeight() const { return float(sourceTexture.height()); }

    // Closes the canvas: Quit saves through the screen first (its result is returned),
    // QuitWithoutApply does not. Closing a closed canvas does nothing.
    Result Quit();
    void QuitWithoutApply();

    // Pointer handlers, in the platform's order: press, drag begin, drags, release (still
    // dragging), drag end; or press and release for a tap.
    void OnPointerDown(std::optional<QVector2D> p, int pointerId = 0);
    void OnBeginDrag(std::optional<QVector2D> p, int pointerId = 0);
    void OnDrag(std::optional<QVector2D> p, int pointerId = 0);
    void OnPointerUp(std::optional<QVector2D> p, int pointerId = 0);
    void OnEndDrag(std::optional<QVector2D> p, int pointerId = 0);

    // Per-frame step (the frame clock's OnFrame while the canvas is open).
    void Update(double deltaSeconds);

    void ConfirmMagicWand();
    void AbortMagicWand();
    void UpdateWand(float newThreshold);
    void UpdateWand(const Color& newColor);

    void Undo();
    void Redo();

    // Layer operations; the merges and resets work on what was drawn (the layer's changed
    // rectangle), never on a fixed block around the pointer.
    void ResetDrawLayer();
    void ResetDrawLayer(const Color& backGroundColor);
    void ResetWandLayer();
    void ApplyDrawLayer();
    void ApplyMagicWandLayer();

    const QImage& SourceTexture() const { return sourceTexture; }
    const QImage& DrawTexture() const { return drawTexture; }
    const QImage& MagicWandTexture() const { return magicWandTexture; }
    bool WandPreviewMode() const { return wandPreviewMode; }
    bool BucketPreviewMode() const { return bucketPreviewMode; }
    bool IsDragging() const { return isDragging; }
    std::size_t UndoCount() const { return undoStack.size(); }
    std::size_t RedoCount() const { return redoStack.size(); }
    // How many times a pending preview was computed (presses, tolerance and colour changes).
    int PreviewRuns() const { return previewRuns; }

    // A layer's pixels changed inside `rect` (bottom-up pixel coordinates): repaint just that.
    Event<Layer, QRect> OnLayerChanged;

private:
    using DrawTool = DrawProperties::DrawTool;
    DrawTool Tool() const { return properties ? properties->Tool() : DrawTool::None; }

    void Changed(Layer layer, const QRect& rect);
    void DrewOnDrawLayer(const QRect& rect);
    void DrewOnMask(const QRect& rect);
    // Merges what was drawn on the stroke layer into the picture, then empties it.
    void MergeDrawLayer();
    void SaveSourceEdit();
    void SaveEditState(std::deque<QImage>& stack);
    void EmptyStack(std::deque<QImage>& stack);
    void RefreshButtons();
    void Stamp(QVector2D p);
    void RunWandPreview(float threshold, bool report);
    void RunBucketPreview(float threshold, bool report);
    void EndPreview();
    void Close(bool save, Result* result);

    Hooks hooks;
    DrawProperties* properties = nullptr;
    bool open = false;

    QImage sourceTexture;
    QImage drawTexture;
    QImage magicWandTexture;
    QRgb drawEmpty = 0;    // the stroke layer's empty value (current rgb, alpha 0)
    QRect drawDirty;       // drawn on the stroke layer since it was last emptied
    QRect wandDirty;       // drawn on the mask since it was last emptied

    bool isDragging = false;
    bool gestureSnapshotTaken = false;
    std::optional<QVector2D> pressPoint;
    QVector2D begin;
    QVector2D wandAnchor;
    bool wandPreviewMode = false;
    bool bucketPreviewMode = false;
    int frameCount = 0;
    bool wandUpdatePending = false;
    int previewRuns = 0;

    std::deque<QImage> undoStack; // newest at the back
    std::deque<QImage> redoStack;

    Subscription colorChanged;
    Subscription sensibilityChanged;
    Subscription toolChanged;
    Subscription frame;
};

} // namespace VEXO::Drawings
