/*
 * Edits a working copy of a picture through pointer gestures, collecting strokes in a draw layer
 * and erasures in a mask before they reach the picture. Press, drag and release handlers route
 * each gesture by tool, and a dirty rectangle per layer limits what is merged, reset and
 * announced. Wand and bucket presses only start a preview, which stays off the picture until it is
 * confirmed or aborted. History stores whole pictures, so a snapshot has to be taken before the
 * first write of an edit. Initialise must come first, since the entry points return early while
 * the editor is not open.
 */
#include "drawing/TextureEditor.h"

#include "core/FrameClock.h"
#include "core/Log.h"
#include "core/TexturePixels.h"

#include <cmath>

namespace VEXO::Drawings {

namespace {

using DrawType = DrawTools::DrawType;

// Keeps the colour's rgb and forces alpha to 0. Two colours that differ only in alpha give the
// same value, which lets the colour overload of ResetDrawLayer skip a full refill.
QRgb EmptyStroke(const Color& c)
{
    return Color{c.r, c.g, c.b, 0.f}.ToRgba();
}

} // namespace

// Closes without saving. If the editor is still open, this calls the button and confirmation
// hooks, so whatever they capture has to outlive the editor.
TextureEditor::~TextureEditor()
{
    Close(false, nullptr);
}

void TextureEditor::Initialise(const QImage& picture, DrawProperties* props)
{
    // Ends a session that is still open, dropping its subscriptions and unsaved edits before its
    // state is replaced.
    Close(false, nullptr);
    properties = props;
    // The deep copy keeps edits away from the caller's picture, even when normalising it had
    // nothing to convert.
    sourceTexture = TexturePixels::Normalized(picture).copy();
    const Color colour = properties ? properties->DrawColor() : Color::Black();
    drawEmpty = EmptyStroke(colour);
    drawTexture = QImage(sourceTexture.size(), QImage::Format_ARGB32);
    drawTexture.fill(drawEmpty);
    magicWandTexture = QImage(sourceTexture.size(), QImage::Format_ARGB32);
    // Opaque white is the mask's resting state; ResetWandLayer puts back this same value.
    magicWandTexture.fill(0xffffffffu);
    drawDirty = wandDirty = QRect();
    undoStack.clear();
    redoStack.clear();
    // A new opening starts without any gesture or preview of the last one.
    isDragging = false;
    gestureSnapshotTaken = false;
    pressPoint.reset();
    wandPreviewMode = bucketPreviewMode = false;
    frameCount = 0;
    wandUpdatePending = false;
    previewRuns = 0;
    open = true;

    sensibilityChanged = DrawProperties::OnSensibilityChanged.Subscribe([this](float t) { UpdateWand(t); });
    // One handler for the colour: a pending bucket preview is refilled in the new colour (so
    // Confirm applies what the user sees); otherwise the empty stroke layer takes the colour.
    colorChanged = DrawProperties::OnColorChanged.Subscribe([this](const Color& c) {
        if (bucketPreviewMode)
            UpdateWand(c);
        else
            ResetDrawLayer(c);
    });
    // A preview belongs to the tool that started it, so changing tool discards it.
    toolChanged = DrawProperties::OnToolChanged.Subscribe([this](DrawTool) { AbortMagicWand(); });
    frame = FrameClock::Main().OnFrame.Subscribe([this](double dt) { Update(dt); });
    RefreshButtons();
    Changed(Layer::Source, sourceTexture.rect());
}

Result TextureEditor::Quit()
{
    Result result;
    Close(true, &result);
    return result;
}

void TextureEditor::QuitWithoutApply()
{
    Close(false, nullptr);
}

// Safe to call repeatedly: after the first call `open` is false and the rest is skipped.
// Subscriptions go first so that no event arrives during teardown, and saving comes before the
// images are released. Only sourceTexture is saved, so an unconfirmed preview or an unmerged
// stroke is lost. Without a save hook `result` keeps the value the caller gave it.
void TextureEditor::Close(bool save, Result* result)
{
    if (!open)
        return;
    sensibilityChanged.Reset();
    colorChanged.Reset();
    toolChanged.Reset();
    frame.Reset();
    undoStack.clear();
    redoStack.clear();
    if (hooks.setUndoInteractable)
        hooks.setUndoInteractable(false);
    if (hooks.setRedoInteractable)
        hooks.setRedoInteractable(false);
    if (save && hooks.saveChanges) {
        const Result saved = hooks.saveChanges(sourceTexture);
        if (result)
            *result = saved;
    }
    if (hooks.enableConfirmation)
        hooks.enableConfirmation(false);
    wandPreviewMode = bucketPreviewMode = false;
    isDragging = false;
    pressPoint.reset();
    drawTexture = QImage();
    magicWandTexture = QImage();
    sourceTexture = QImage();
    open = false;
}

void TextureEditor::Changed(Layer layer, const QRect& rect)
{
    if (!rect.isEmpty())
        OnLayerChanged.Raise(layer, rect);
}

// Grows the dirty rectangle to the union, while listeners hear only of the new part. Drawing at x
// 2 to 4 and then at x 10 to 12 leaves x 2 to 12 dirty, so the gap is merged and reset too. An
// empty rectangle changes nothing.
void TextureEditor::DrewOnDrawLayer(const QRect& rect)
{
    drawDirty |= rect;
    Changed(Layer::Draw, rect);
}

void TextureEditor::DrewOnMask(const QRect& rect)
{
    wandDirty |= rect;
    Changed(Layer::MagicWand, rect);
}

// History.

void TextureEditor::SaveEditState(std::deque<QImage>& stack)
{
    // Undo and redo come through here as well, so they also mark the document as changed.
    if (hooks.markChanged)
        hooks.markChanged();
    // At the limit the oldest snapshot is dropped: with room for three, A B C becomes B C D.
    if (stack.size() >= size_t(undoStackSize))
        stack.pop_front();
    // Shares the pixels until the picture is next written (the write copies them).
    stack.push_back(sourceTexture);
}

void TextureEditor::EmptyStack(std::deque<QImage>& stack)
{
    stack.clear();
}

// Call this before the edit touches sourceTexture, or the snapshot would already contain it. A new
// edit starts a new branch of history, so the redo steps no longer apply.
void TextureEditor::SaveSourceEdit()
{
    SaveEditState(undoStack);
    EmptyStack(redoStack);
    RefreshButtons();
}

void TextureEditor::RefreshButtons()
{
    if (hooks.setUndoInteractable)
        hooks.setUndoInteractable(!undoStack.empty());
    if (hooks.setRedoInteractable)
        hooks.setRedoInteractable(!redoStack.empty());
}

// Swaps the current picture with the latest snapshot. With A and B on the undo stack and C
// showing, it leaves A on the stack, shows B and puts C on the redo stack. It uses SaveEditState
// directly because SaveSourceEdit would clear the redo stack.
void TextureEditor::Undo()
{
    if (!open || undoStack.empty())
        return;
    QImage snapshot = std::move(undoStack.back());
    undoStack.pop_back();
    SaveEditState(redoStack);
    sourceTexture = std::move(snapshot);
    RefreshButtons();
    Changed(Layer::Source, sourceTexture.rect());
}

void TextureEditor::Redo()
{
    if (!open || redoStack.empty()) {
        Log::Info(QStringLiteral("redo failed"));
        return;
    }
    QImage snapshot = std::move(redoStack.back());
    redoStack.pop_back();
    // Pushes onto the undo stack without clearing redo, so that several steps can be redone in a
    // row.
    SaveEditState(undoStack);
    sourceTexture = std::move(snapshot);
    RefreshButtons();
    Changed(Layer::Source, sourceTexture.rect());
}

// Layers.

void TextureEditor::ResetDrawLayer()
{
    if (drawDirty.isEmpty())
        return;
    const QRect rect = drawDirty;
    drawDirty = QRect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        QRgb* row = TexturePixels::Row(drawTexture, y);
        // QRect::right() is the last column inside, hence the + 1: a rectangle at x 4 of width 3
        // has right() 6 and fills columns 4, 5 and 6.
        std::fill(row + rect.left(), row + rect.right() + 1, drawEmpty);
    }
    Changed(Layer::Draw, rect);
}

void TextureEditor::ResetDrawLayer(const Color& backGroundColor)
{
    if (!open)
        return;
    const QRgb empty = EmptyStroke(backGroundColor);
    if (empty == drawEmpty) {
        ResetDrawLayer();
        return;
    }
    // Pixels never drawn on still hold the old empty value, so here the whole layer is refilled
    // and announced, not just the dirty rectangle.
    drawEmpty = empty;
    drawTexture.fill(drawEmpty);
    drawDirty = QRect();
    Changed(Layer::Draw, drawTexture.rect());
}

void TextureEditor::ResetWandLayer()
{
    if (wandDirty.isEmpty())
        return;
    const QRect rect = wandDirty;
    wandDirty = QRect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        QRgb* row = TexturePixels::Row(magicWandTexture, y);
        std::fill(row + rect.left(), row + rect.right() + 1, 0xffffffffu);
    }
    Changed(Layer::MagicWand, rect);
}

void TextureEditor::MergeDrawLayer()
{
    if (drawDirty.isEmpty())
        return;
    // Outside what was drawn the stroke layer is at alpha 0, which an interpolating merge leaves
    // as it is; merging the drawn rectangle is the whole merge at its cost.
    const QRect rect = drawDirty;
    // The area is passed as a size and a centre, in floats so that odd sizes keep their half
    // pixel: x 10 with width 5 gives a centre of 12.5.
    DrawTools::ApplyTexturePartial(sourceTexture, drawTexture, QVector2D(float(rect.width()), float(rect.height())),
                                   QVector2D(float(rect.x()) + float(rect.width()) / 2.f,
                                             float(rect.y()) + float(rect.height()) / 2.f),
                                   DrawType::Interpolate);
    Changed(Layer::Source, rect);
    // Has to follow the merge, since it wipes the strokes and empties drawDirty. Without it the
    // next merge would blend the same stroke in again.
    ResetDrawLayer();
}

void TextureEditor::ApplyDrawLayer()
{
    MergeDrawLayer();
}

void TextureEditor::ApplyMagicWandLayer()
{
    if (wandDirty.isEmpty())
        return;
    const QRect rect = wandDirty;
    // The whole mask is applied, yet only the dirty rectangle is announced, because the mask is
    // still white everywhere else.
    DrawTools::ApplyMaskTransparency(sourceTexture, magicWandTexture);
    Changed(Layer::Source, rect);
    ResetWandLayer();
}

// Gestures.

void TextureEditor::Stamp(QVector2D p)
{
    if (!properties)
        return;
    DrewOnDrawLayer(DrawTools::ApplyTexture(drawTexture, properties->DrawTexture(), p, DrawType::Interpolate, 1.f));
}

// Starts a gesture. Stroke tools take their snapshot here, and gestureSnapshotTaken tells the
// later handlers not to take another, so one gesture makes one undo step. The wand and bucket take
// none until they are confirmed, and the spray waits for a drag. A press off the picture leaves
// pressPoint empty.
void TextureEditor::OnPointerDown(std::optional<QVector2D> p, int pointerId)
{
    if (!open)
        return;
    if (pointerId == RightButton) {
        if (hooks.hideZone)
            hooks.hideZone();
        return;
    }
    gestureSnapshotTaken = false;
    pressPoint = p;
    if (!p)
        return;
    const float t = properties ? properties->WandSensibility() : 0.f;
    switch (Tool()) {
    case DrawTool::Pen:
    case DrawTool::Biseau:
    case DrawTool::Eraser:
        SaveSourceEdit();
        gestureSnapshotTaken = true;
        begin = *p;
        break;
    case DrawTool::MagicWand:
        wandAnchor = *p;
        wandPreviewMode = true;
        bucketPreviewMode = false;
        if (hooks.enableConfirmation)
            hooks.enableConfirmation(true);
        RunWandPreview(t, false);
        break;
    case DrawTool::PaintBucket:
        wandAnchor = *p;
        bucketPreviewMode = true;
        wandPreviewMode = false;
        if (hooks.enableConfirmation)
            hooks.enableConfirmation(true);
        RunBucketPreview(t, true);
        break;
    default:
        break;
    }
}

void TextureEditor::OnBeginDrag(std::optional<QVector2D> p, int pointerId)
{
    if (!open || pointerId == RightButton)
        return;
    switch (Tool()) {
    case DrawTool::Pen:
    case DrawTool::Biseau:
    case DrawTool::Eraser:
        if (!gestureSnapshotTaken) {
            SaveSourceEdit();
            gestureSnapshotTaken = true;
        }
        // The stroke goes on from the press point, so the distance the pointer travelled
        // before the drag was recognised is drawn too.
        begin = pressPoint ? *pressPoint : p.value_or(begin);
        isDragging = true;
        break;
    case DrawTool::Spray:
        if (!p)
            return;
        SaveSourceEdit();
        gestureSnapshotTaken = true;
        // Stamps interpolate, so stamping the same point twice would make it denser; the press
        // point is added only when the drag starts elsewhere.
        if (pressPoint && *pressPoint != *p)
            Stamp(*pressPoint);
        Stamp(*p);
        MergeDrawLayer();
        isDragging = true;
        break;
    default:
        isDragging = true;
        break;
    }
}

// Each segment runs from `begin` to the new point, which then becomes `begin`, so segments join
// end to end. A point off the picture is skipped without moving `begin`, and the next valid one is
// joined across the gap. Pen, bevel and eraser marks wait in their layer until the drag ends,
// while each spray stamp is merged at once.
void TextureEditor::OnDrag(std::optional<QVector2D> p, int pointerId)
{
    if (!open || pointerId == RightButton || !p || !properties)
        return;
    const float s = float(properties->DrawSize());
    const Color c = properties->DrawColor();
    switch (Tool()) {
    case DrawTool::Pen:
        DrewOnDrawLayer(DrawTools::DrawLine(drawTexture, begin, *p, c, s, DrawType::Replace, 0.f));
        begin = *p;
        break;
    case DrawTool::Biseau:
        DrewOnDrawLayer(DrawTools::DrawLineRect(drawTexture, begin, *p, QVector2D(1.f, s), c, DrawType::Replace, true));
        begin = *p;
        break;
    case DrawTool::Eraser:
        DrewOnMask(DrawTools::DrawLine(magicWandTexture, begin, *p, Color{1.f, 0.f, 0.f, 1.f}, s, DrawType::Erase, 0.f));
        begin = *p;
        break;
    case DrawTool::Spray:
        Stamp(QVector2D(std::floor(p->x()), std::floor(p->y())));
        MergeDrawLayer();
        break;
    default:
        break;
    }
    isDragging = true;
}

void TextureEditor::OnEndDrag(std::optional<QVector2D> p, int pointerId)
{
    if (!open || pointerId == RightButton)
        return;
    const float s = properties ? float(properties->DrawSize()) : 1.f;
    const Color c = properties ? properties->DrawColor() : Color::Black();
    // A drag that ends off the picture still commits what it drew; only the last segment,
    // which has no end, is left out.
    switch (Tool()) {
    case DrawTool::Pen:
        if (p)
            DrewOnDrawLayer(DrawTools::DrawLine(drawTexture, begin, *p, c, s, DrawType::Replace, 0.f));
        MergeDrawLayer();
        break;
    case DrawTool::Biseau:
        if (p)
            DrewOnDrawLayer(DrawTools::DrawLineRect(drawTexture, begin, *p, QVector2D(1.f, s), c, DrawType::Replace, true));
        MergeDrawLayer();
        break;
    case DrawTool::Eraser:
        if (p)
            DrewOnMask(DrawTools::DrawLine(magicWandTexture, begin, *p, Color{1.f, 0.f, 0.f, 1.f}, s, DrawType::Erase, 0.f));
        ApplyMagicWandLayer();
        break;
    case DrawTool::Spray:
        if (p && gestureSnapshotTaken)
            Stamp(*p);
        MergeDrawLayer();
        break;
    default:
        break;
    }
    isDragging = false;
    gestureSnapshotTaken = false;
    pressPoint.reset();
}

// Handles a click that never became a drag. During a drag it must be called before OnEndDrag,
// which clears isDragging: called after it, a pen stroke would gain an extra dot and a second undo
// step.
void TextureEditor::OnPointerUp(std::optional<QVector2D> p, int pointerId)
{
    if (!open || pointerId == RightButton || isDragging || !p || !properties)
        return;
    const float s = float(properties->DrawSize());
    const Color c = properties->DrawColor();
    switch (Tool()) {
    case DrawTool::Pen:
        if (!gestureSnapshotTaken)
            SaveSourceEdit();
        DrewOnDrawLayer(DrawTools::DrawSphere(drawTexture, s * 0.5f, *p, c, DrawType::Replace, 0.f, true));
        MergeDrawLayer();
        break;
    case DrawTool::Biseau:
        if (!gestureSnapshotTaken)
            SaveSourceEdit();
        // The width is divided by the ratio and the height is not: size 8 with a ratio of 2 gives
        // 4 by 8.
        DrewOnDrawLayer(DrawTools::DrawRectangle(drawTexture, sourceTexture, QVector2D(s / properties->Ratio(), s), *p,
                                                 c, DrawType::Replace, 0.f));
        MergeDrawLayer();
        break;
    case DrawTool::Eraser: {
        if (!gestureSnapshotTaken)
            SaveSourceEdit();
        DrewOnMask(DrawTools::DrawSphere(magicWandTexture, s * 0.5f, *p, Color::White(), DrawType::Erase, 0.f, true));
        const QRect rect = wandDirty;
        if (!rect.isEmpty()) {
            DrawTools::ApplyMaskTransparencyPartial(
                sourceTexture, magicWandTexture, QVector2D(float(rect.width()), float(rect.height())),
                QVector2D(float(rect.x()) + float(rect.width()) / 2.f, float(rect.y()) + float(rect.height()) / 2.f));
            Changed(Layer::Source, rect);
        }
        ResetWandLayer();
        break;
    }
    case DrawTool::EyeDropper: {
        // Truncates to whole pixels, so 12.9 reads column 12. The bounds test works on the
        // truncated values, keeping the read inside the picture.
        const int x = int(std::trunc(p->x())), y = int(std::trunc(p->y()));
        if (x >= 0 && y >= 0 && x < sourceTexture.width() && y < sourceTexture.height())
            properties->EyeDropColor(Color::FromRgba(TexturePixels::GetPixel(sourceTexture, x, y)));
        break;
    }
    default:
        break;
    }
    gestureSnapshotTaken = false;
    pressPoint.reset();
}

// Previews.

void TextureEditor::RunWandPreview(float threshold, bool report)
{
    ++previewRuns;
    wandDirty = magicWandTexture.rect(); // the wand rewrites the whole mask
    DrawTools::MagicWandEraser(magicWandTexture, sourceTexture, wandAnchor, threshold,
                               report ? hooks.setZonePreview : DrawTools::PreviewCallBack());
    Changed(Layer::MagicWand, magicWandTexture.rect());
}

// Clears the previous fill first, because a lower threshold can fill a smaller region and the old
// surplus would stay visible. The fill goes to the draw layer and sourceTexture is only read.
void TextureEditor::RunBucketPreview(float threshold, bool report)
{
    ++previewRuns;
    ResetDrawLayer();
    const Color c = properties ? properties->DrawColor() : Color::Black();
    DrewOnDrawLayer(DrawTools::PaintBucket(drawTexture, sourceTexture, wandAnchor, threshold, c, DrawType::Replace,
                                           report ? hooks.setZonePreview : DrawTools::PreviewCallBack()));
}

// Runs at once when no wait is active, then starts a wait of wandUpdateSpace frames. If that were
// 5, changes during the next frames would only set the pending flag, and the fifth Update would
// run the preview once more. That late run reads the sensibility from the properties, so
// intermediate values are skipped.
void TextureEditor::UpdateWand(float newThreshold)
{
    if (!open || (!wandPreviewMode && !bucketPreviewMode))
        return;
    // At most one run per few frames; a change inside that wait is run when it ends.
    if (frameCount != 0) {
        wandUpdatePending = true;
        return;
    }
    if (wandPreviewMode)
        RunWandPreview(newThreshold, true);
    else
        RunBucketPreview(newThreshold, true);
    wandUpdatePending = false;
    frameCount = wandUpdateSpace;
}

void TextureEditor::UpdateWand(const Color& newColor)
{
    if (!open || !bucketPreviewMode)
        return;
    // Sets the layer's empty value to the new colour before refilling. The fill itself takes its
    // colour from the properties, not from newColor. This path ignores the frame wait.
    ResetDrawLayer(newColor);
    RunBucketPreview(properties ? properties->WandSensibility() : 0.f, true);
}

void TextureEditor::Update(double)
{
    if (!open || frameCount == 0)
        return;
    // The count must reach 0 before UpdateWand is called, or the call would only mark itself
    // pending again.
    if (--frameCount == 0 && wandUpdatePending && properties)
        UpdateWand(properties->WandSensibility());
}

// Leaves the layers alone, so callers merge or reset them first, while the mode flags still tell
// which one is in use. Clearing the pending flag stops a delayed run from reviving the preview.
void TextureEditor::EndPreview()
{
    wandPreviewMode = bucketPreviewMode = false;
    wandUpdatePending = false;
    if (hooks.hideZone)
        hooks.hideZone();
    if (hooks.enableConfirmation)
        hooks.enableConfirmation(false);
}

void TextureEditor::ConfirmMagicWand()
{
    if (!open)
        return;
    if (!wandPreviewMode && !bucketPreviewMode)
        return;
    // The preview has not touched the picture yet, so this snapshot is the state that undo returns
    // to.
    SaveSourceEdit();
    if (wandPreviewMode) {
        DrawTools::ApplyMaskTransparency(sourceTexture, magicWandTexture);
        Changed(Layer::Source, sourceTexture.rect());
        ResetWandLayer();
    } else {
        MergeDrawLayer();
    }
    EndPreview();
}

// Needs no history step, as only the preview's layer is reset. With no preview running it still
// hides the zone and disables confirmation.
void TextureEditor::AbortMagicWand()
{
    if (!open)
        return;
    if (wandPreviewMode)
        ResetWandLayer();
    else if (bucketPreviewMode)
        ResetDrawLayer();
    EndPreview();
}

} // namespace VEXO::Drawings
