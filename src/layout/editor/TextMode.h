#pragma once

#include "core/Event.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>

class QGraphicsRectItem;

namespace VEXO::Editor::Disposition {
class PageEditor;
class WCase;
} // namespace VEXO::Editor::Disposition

namespace VEXO {

// Text creation mode on the full layout: once switched on, a tap in a panel makes a text of a
// standard on-screen size centred on the tap, and a drag (or a hold of half a second) draws a
// box that becomes the text; either one makes one text and switches the mode off. Any release
// ends the gesture: over a panel it makes the text, outside one it is dropped with the mode
// still on. While on, the mode holds the page's tap selection and scrolling.
//
// Touches are the touch service's first touch, in canvas pixels; the preview box lives in the
// editor's scene, above the page, so its size there is the text's on-screen size over the
// editor zoom and only the case zoom stands between it and the panel's units.
class TextMode {
public:
    // The on-screen size of a tapped text, in screen pixels.
    QSizeF StandardDimension = QSizeF(200, 100);
    // A touch moved this far (canvas pixels) or held this long starts drawing.
    static constexpr double DragDistance = 20;
    static constexpr double DragDelay = 0.5;

    explicit TextMode(Editor::Disposition::PageEditor* editor);
    ~TextMode();
    TextMode(const TextMode&) = delete;
    TextMode& operator=(const TextMode&) = delete;

    static TextMode* Instance();

    bool TexteModeOn() const { return on_; }
    void SetTexteModeOn(bool on) { on ? EnterTexteMode() : ExitTextMode(); }
    void EnterTexteMode();
    void ExitTextMode();
    // The text button: flips the mode, except in divider-handle mode.
    void SwitchTextMode();
    // Raised with the mode's new state (the button's look follows it).
    Event<bool> OnModeChanged;

    // The frame's step (also run by its subscription).
    void FrameStep();
    bool Drawing() const { return dragAndDrop; }
    QGraphicsRectItem* Preview() const { return textPreview; }

private:
    void EnsurePreview();
    void ShowPreview(QPointF sceneCentre, QSizeF sceneSize);
    void HidePreview();
    // Makes the text in the target panel from the preview's placement; the new text.
    QObject* MakeText();
    void EndGesture();
    QPointF ScenePosition(QPointF canvasPosition) const;
    Editor::Disposition::WCase* PanelAt(QPointF canvasPosition) const;

    Editor::Disposition::PageEditor* editor_;
    bool on_ = false;
    QGraphicsRectItem* textPreview = nullptr; // owned by the scene it is in
    QPointer<Editor::Disposition::WCase> caseTarget;
    QPointF initialPreviewPosition; // scene
    bool dragAndDrop = false;
    double dragTimer = 0;
    QPointF dragPos; // canvas
    Subscription frameSubscription_;
};

} // namespace VEXO
