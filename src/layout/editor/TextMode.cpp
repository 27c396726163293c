/*
 * Turns the first touch, read once a frame, into a new text in a panel. FrameStep is the whole
 * gesture machine: with no caseTarget it waits for a press, with one it decides between tap and
 * drag, and with dragAndDrop set it resizes the box until release. Tap and drag both end by
 * placing the preview and calling MakeText, which reads its box from that preview. So ShowPreview
 * has to come before MakeText, and EndGesture, which clears the target, after it.
 */
#include "layout/editor/TextMode.h"

#include "content/CaseContent.h"
#include "content/TextItem.h"
#include "core/ActionStack.h"
#include "core/FrameClock.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "ui/TouchInput.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLineF>
#include <QPen>

#include <cmath>

namespace VEXO {

using Utilities::CaseSelector;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;

namespace {
// The first TextMode built while this is empty takes the slot. FrameStep does nothing on any other
// instance, so two of them never react to the same touch.
TextMode* instancePtr = nullptr;
constexpr qreal kPreviewZ = 1e6 - 1; // above the page, below the selection outline
} // namespace

TextMode::TextMode(PageEditor* editor) : editor_(editor)
{
    if (!instancePtr)
        instancePtr = this;
    frameSubscription_ = FrameClock::Main().OnFrame.Subscribe([this](double) { FrameStep(); });
}

TextMode::~TextMode()
{
    CaseSelector::Blockers().Release(CaseSelector::TextModeHold);
    if (textPreview && !textPreview->scene())
        delete textPreview;
    if (instancePtr == this)
        instancePtr = nullptr;
}

TextMode* TextMode::Instance()
{
    return instancePtr;
}

void TextMode::EnterTexteMode()
{
    if (on_)
        return;
    on_ = true;
    CaseSelector::Blockers().Take(CaseSelector::TextModeHold);
    OnModeChanged.Raise(true);
}

// The gesture is cleared before the on_ test, so a call with the mode already off still hides the
// preview. The hold is released and the event raised only on a real change from on to off.
void TextMode::ExitTextMode()
{
    caseTarget = nullptr;
    dragAndDrop = false;
    HidePreview();
    if (!on_)
        return;
    on_ = false;
    CaseSelector::Blockers().Release(CaseSelector::TextModeHold);
    OnModeChanged.Raise(false);
}

void TextMode::SwitchTextMode()
{
    if (editor_ && editor_->isToggle())
        return;
    on_ ? ExitTextMode() : EnterTexteMode();
}

WCase* TextMode::PanelAt(QPointF canvasPosition) const
{
    // The front-most panel under the point (an empty panel is itself the front-most hit).
    for (QObject* hit : CaseSelector::RayCast(editor_ ? editor_->View() : nullptr, canvasPosition))
        if (auto* c = qobject_cast<WCase*>(hit))
            return c;
    return nullptr;
}

// Goes from window to viewport, then back through scroll and zoom, since viewportTransform maps
// scene to viewport. At zoom 2 with no scroll offset, viewport point (100, 50) is scene point (50,
// 25). Without a view the point comes back unchanged.
QPointF TextMode::ScenePosition(QPointF canvasPosition) const
{
    Editor::Disposition::EditorView* view = editor_ ? editor_->View() : nullptr;
    if (!view)
        return canvasPosition;
    const QPointF inViewport = view->viewport()->mapFrom(view->window(), canvasPosition);
    return view->viewportTransform().inverted().map(inViewport);
}

void TextMode::EnsurePreview()
{
    QGraphicsScene* scene = editor_ && editor_->Renderer() ? editor_->Renderer()->Scene() : nullptr;
    // A preview left in another scene is taken out before it is deleted, as removeItem hands its
    // ownership back. With no current scene none is made and textPreview stays null, which
    // ShowPreview and MakeText both check.
    if (textPreview && textPreview->scene() != scene) {
        if (textPreview->scene())
            textPreview->scene()->removeItem(textPreview);
        delete textPreview;
        textPreview = nullptr;
    }
    if (!textPreview && scene) {
        textPreview = new QGraphicsRectItem;
        QPen pen(QColor(0, 122, 255), 2, Qt::DashLine);
        // A cosmetic pen keeps the outline 2 pixels wide at any editor zoom.
        pen.setCosmetic(true);
        textPreview->setPen(pen);
        textPreview->setBrush(QColor(0, 122, 255, 40));
        textPreview->setZValue(kPreviewZ);
        textPreview->setAcceptedMouseButtons(Qt::NoButton);
        textPreview->setVisible(false);
        scene->addItem(textPreview);
    }
}

void TextMode::ShowPreview(QPointF sceneCentre, QSizeF sceneSize)
{
    EnsurePreview();
    if (!textPreview)
        return;
    // The item itself stays at the scene origin and only its rect moves, so rect() is already in
    // scene units. MakeText depends on this; moving the item with setPos would misplace the text.
    textPreview->setRect(QRectF(sceneCentre - QPointF(sceneSize.width() / 2, sceneSize.height() / 2), sceneSize));
    textPreview->setVisible(true);
}

void TextMode::HidePreview()
{
    if (textPreview)
        textPreview->setVisible(false);
}

void TextMode::EndGesture()
{
    caseTarget = nullptr;
    dragAndDrop = false;
    dragTimer = 0;
    HidePreview();
}

QObject* TextMode::MakeText()
{
    WCase* panel = caseTarget;
    if (!panel || !textPreview || !panel->Content())
        return nullptr;
    // The preview's scene box in the panel's own units: the page item's scale (the case zoom)
    // is all that stands between them.
    const QRectF box = panel->mapFromScene(textPreview->rect()).boundingRect();
    // A drag straight along one axis gives a box with no width or height, so each side is raised
    // to at least 1 panel unit: 0 x 30 becomes 1 x 30.
    Editor::TextItem* text =
        panel->Content()->AddText(Editor::TextItem::NewFromPreset(), box.center(), box.size().expandedTo({1, 1}));
    if (!text)
        return nullptr;
    editor_->MarkEdited();
    // One step, as every new text: undo takes it away alone.
    Utilities::ActionStack::Push(nullptr, nullptr, true);
    return text;
}

void TextMode::FrameStep()
{
    if (instancePtr != this || !on_ || (editor_ && editor_->isToggle()))
        return;
    TouchInput* input = TouchInput::Instance();
    const TouchInput::Touch* touch = input ? input->GetTouch(0) : nullptr;
    const bool released = touch && (touch->phase == TouchInput::TouchPhase::Ended);
    const bool lost = touch && touch->phase == TouchInput::TouchPhase::Canceled;

    if (dragAndDrop) {
        if (!touch || lost) {
            EndGesture();
            return;
        }
        const QPointF c = ScenePosition(touch->position);
        const QPointF s = initialPreviewPosition;
        // The midpoint and absolute sizes let the drag go in any direction. From (100, 100) to
        // (60, 140) the centre is (80, 120) and the size 40 x 40. This runs before the release
        // test so that the release point counts too.
        ShowPreview(s + (c - s) / 2, QSizeF(std::abs(c.x() - s.x()), std::abs(c.y() - s.y())));
        if (!released)
            return;
        // A release outside every panel drops the box; the mode stays on.
        if (!caseTarget || !PanelAt(touch->position)) {
            EndGesture();
            return;
        }
        // The release may be over another panel than the press; the text still goes to caseTarget,
        // where the gesture began.
        MakeText();
        EndGesture();
        ExitTextMode();
        return;
    }

    if (!touch)
        return;
    if (lost) {
        EndGesture();
        return;
    }
    if (!caseTarget) {
        // A gesture starts only from a press made in this mode, inside a panel.
        if (touch->phase != TouchInput::TouchPhase::Began)
            return;
        WCase* under = PanelAt(touch->position);
        if (!under)
            return;
        if (CaseSelector* selector = CaseSelector::Instance())
            selector->LooseFocus(true);
        caseTarget = under;
        dragTimer = 0;
        dragPos = touch->position;
        initialPreviewPosition = ScenePosition(touch->position);
        ShowPreview(initialPreviewPosition, QSizeF());
    } else {
        dragTimer += FrameClock::Main().DeltaTime();
        // Both limits are strict: a move of (12, 16) is exactly 20 pixels and still a tap, while
        // (15, 20) is 25 and starts drawing. The box is first sized on the next frame, from the
        // original press point.
        if (dragTimer > DragDelay || QLineF(touch->position, dragPos).length() > DragDistance) {
            dragAndDrop = true;
            dragTimer = 0;
            return;
        }
    }
    if (!released || !caseTarget)
        return;
    // A tap: a text of the standard on-screen size, centred on the tap, selected.
    if (!PanelAt(touch->position)) {
        EndGesture();
        return;
    }
    const float zoom = PageEditor::Zoom() > 0 ? PageEditor::Zoom() : 1.0f;
    // Dividing by the zoom keeps the on-screen size constant: 200 x 100 at zoom 2 is 100 x 50 in
    // the scene. The centre is the press point, not the release point.
    ShowPreview(ScenePosition(dragPos), StandardDimension / zoom);
    QObject* made = MakeText();
    EndGesture();
    if (auto* text = dynamic_cast<Editor::Interfaces::IDefaultItem*>(made))
        if (CaseSelector* selector = CaseSelector::Instance())
            selector->FocusItem(text, false);
    ExitTextMode();
}

} // namespace VEXO
