/*
 * Turns the first touch into a change of the focused item. Each frame, a press is ray-cast into a
 * front-to-back stack of selectable items, and quick presses at the same place step through that
 * stack. A press on an outline handle is only remembered, and the release decides whether it was a
 * tap or a drag. Focus changes go through SetCurrentItem, which also tells the EditorManager.
 * Start must be called on the installed instance before touches are followed.
 */
#include "layout/editor/CaseSelector.h"

#include "content/IAssetItem.h"
#include "content/ICaseItem.h"
#include "content/IPageItem.h"
#include "content/ITextItem.h"
#include "content/OutlineHandle.h"
#include "core/FrameClock.h"
#include "core/GameManager.h"
#include "core/ObjectTag.h"
#include "core/ProjectManager.h"
#include "ui/TouchInput.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/WCase.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QWidget>

namespace VEXO::Utilities {

using Editor::Global::EditorManager;
using Editor::Global::FocusTarget;
using Editor::Interfaces::IAssetItem;
using Editor::Interfaces::ICaseItem;
using Editor::Interfaces::IPageItem;
using Editor::Interfaces::ITextItem;

namespace {
CaseSelector* instancePtr = nullptr;
constexpr double kTapDistance = 30;    // canvas px: further away starts a new tap sequence
constexpr double kHandleDistance = 20; // canvas px: a handle press moved this far is no tap

double Distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}
} // namespace

CaseSelector::CaseSelector()
{
    // Only the first selector installs itself; Start does nothing on a later one.
    if (!instancePtr) {
        instancePtr = this;
        SelectionEnable = true;
    }
}

CaseSelector::~CaseSelector()
{
    if (instancePtr == this) {
        instancePtr = nullptr;
        // The callback was installed by this selector's Start, so it goes with the instance.
        OutlineHandle::blockedAt = nullptr;
    }
}

Hold& CaseSelector::Blockers()
{
    // One hold shared by all callers: selection is off while it is held and on again when it is
    // released.
    static Hold hold([](bool held) { SelectionEnable = !held; });
    return hold;
}

CaseSelector* CaseSelector::Instance()
{
    return instancePtr;
}

void CaseSelector::Start()
{
    if (instancePtr != this)
        return;
    frameSubscription_ = FrameClock::Main().OnFrame.Subscribe([this](double) { FrameStep(); });
    // The item handles start no drag behind a modal.
    OutlineHandle::blockedAt = [](QPointF position) {
        // Whatever holds the selection (text mode, handle mode, the empty-page hint) holds the
        // handles too.
        if (!SelectionEnable)
            return true;
        if (!instancePtr)
            return false;
        // Any overlay under the point blocks the handle, wherever it comes in the hit list.
        for (QObject* hit : RayCast(instancePtr->view_, position))
            if (ObjectTag::Is(hit, ObjectTag::Overlay))
                return true;
        return false;
    };
    closeSubscription_ = Navigation::ProjectManager::OnCloseActiveProject.Subscribe([this] { LooseFocus(); });
}

void CaseSelector::SetView(Editor::Disposition::EditorView* view)
{
    view_ = view;
}

double CaseSelector::Now()
{
    return FrameClock::Main().Time();
}

void CaseSelector::SetCurrentItem(IDefaultItem* item)
{
    // Records the focus only. Callers do the Select calls themselves, normally deselecting the old
    // item before this and selecting the new one after it.
    currentItem = item;
    if (EditorManager* manager = EditorManager::Instance())
        manager->FocusItem(item);
}

void CaseSelector::FocusItem(IDefaultItem* item, bool forceRefocus)
{
    IDefaultItem* current = CurrentItem();
    // With forceRefocus the current item goes through Select(false) and Select(true) again.
    if (item == current && !forceRefocus)
        return;
    if (current)
        current->Select(false);
    SetCurrentItem(item);
    if (item)
        item->Select(true);
}

void CaseSelector::LooseFocus(bool looseItemOnly)
{
    IDefaultItem* current = CurrentItem();
    // Three cases: an item-only request drops nothing but an asset item, the desktop layout also
    // clears the panel selection, and the mobile layout returns early when the focus is a panel.
    if (looseItemOnly) {
        if (!dynamic_cast<IAssetItem*>(current))
            return;
    } else if (!GameManager::IsMobileVersion()) {
        if (auto* editor = Editor::Disposition::PageEditor::Instance())
            editor->SelectCase(nullptr);
    } else if (dynamic_cast<ICaseItem*>(current)) {
        // The phone layout always works inside a panel: it keeps it.
        return;
    }
    if (current)
        current->Select(false);
    SetCurrentItem(nullptr);
}

std::vector<QObject*> CaseSelector::RayCast(Editor::Disposition::EditorView* view, QPointF position)
{
    // The position is in the coordinates of the view's window. The result runs front to back:
    // widgets lying over the viewport, then visible scene items, then the viewport and its
    // ancestors.
    std::vector<QObject*> hits;
    if (!view)
        return hits;
    QWidget* root = view->window();
    QWidget* viewport = view->viewport();
    std::vector<QObject*> holders; // the viewport and what holds it: behind the scene's items
    // childAt gives null where no child lies, and the window itself then starts the walk up the
    // parents.
    QWidget* top = root->childAt(position.toPoint());
    if (!top)
        top = root;
    for (QWidget* w = top; w; w = w->parentWidget()) {
        if (w == viewport || w->isAncestorOf(viewport))
            holders.push_back(w);
        else
            hits.push_back(w);
    }
    const QPoint inView = viewport->mapFrom(root, position.toPoint());
    // Outside the viewport no scene item is asked for. QGraphicsView::items lists the topmost item
    // first, which keeps the order; items that are not QGraphicsObjects are left out.
    if (view->scene() && viewport->rect().contains(inView))
        for (QGraphicsItem* item : view->items(inView))
            if (item->isVisible())
                if (QGraphicsObject* object = item->toGraphicsObject())
                    hits.push_back(object);
    hits.insert(hits.end(), holders.begin(), holders.end());
    return hits;
}

CaseSelector::IDefaultItem* CaseSelector::GetItemUnderneath()
{
    currentItemStack.clear();
    overHandle = false;
    behindModal = false;
    // The walk does not stop at an overlay, so the stack can hold items behind a modal.
    // HandleClick checks behindModal before using the result.
    for (QObject* hit : RayCast(view_, rayPosition_)) {
        if (ObjectTag::Is(hit, ObjectTag::Overlay))
            behindModal = true;
        if (qobject_cast<OutlineHandle*>(hit))
            overHandle = true;
        if (auto* selectable = dynamic_cast<IDefaultItem*>(hit))
            if (FocusTarget target(selectable); target)
                currentItemStack.push_back(target);
    }
    return currentItemStack.empty() ? nullptr : currentItemStack.front().Get();
}

CaseSelector::IDefaultItem* CaseSelector::GetItemUnderneath(int i)
{
    // Cleared so that the release of a press that steps through the stack is not taken for a
    // handle tap.
    overHandle = false;
    behindModal = false;
    pendingTarget.Reset();
    // An empty stack selects nothing.
    if (currentItemStack.empty() || i < 0)
        return nullptr;
    // The index wraps around: with three items, 1 and 2 give the second and third, and 3 gives the
    // first again.
    return currentItemStack[std::size_t(i) % currentItemStack.size()].Get();
}

std::vector<CaseSelector::IDefaultItem*> CaseSelector::ItemStack() const
{
    std::vector<IDefaultItem*> out;
    for (const FocusTarget& t : currentItemStack)
        out.push_back(t.Get());
    return out;
}

void CaseSelector::HandleClick(QPointF position)
{
    shallDeselect = false;
    const double now = Now();
    // A stack whose objects left the page (undo, another page) cannot be cycled through.
    bool stale = false;
    for (const FocusTarget& t : currentItemStack)
        stale = stale || !t;
    // The delay and distance are measured from the last counted press, not from the first of the
    // sequence, so slow drift can continue it. One vanished item is enough to restart, as the
    // indices would no longer match the page.
    const bool newSequence = nbClick == 0 || now - clickTime > clickDelay ||
                             Distance(position, previousPosition) > kTapDistance || stale;
    IDefaultItem* target = nullptr;
    if (newSequence) {
        nbClick = 0;
        rayPosition_ = position;
        target = GetItemUnderneath();
        clickTime = now;
        // The focus stays as it was, and nbClick is still 0, so the next press starts afresh.
        if (behindModal || (!target && !overHandle))
            return;
        if (overHandle) {
            // Decided on release: a tap on the selected item's handle deselects it.
            if (target && target == CurrentItem()) {
                // An empty pending target makes the release clear the focus.
                pendingTarget.Reset();
                shallDeselect = true;
            } else {
                pendingTarget = target;
            }
            return;
        }
    } else if (nbClick > 0 && now - clickTime < clickDelay) {
        clickTime = now;
        // nbClick is 1 after the first press, so the second one takes the item just behind the
        // front one.
        target = GetItemUnderneath(nbClick);
    }
    previousPosition = position;
    ++nbClick;

    IDefaultItem* current = CurrentItem();
    if (current && target != current)
        current->Select(false);
    // A page item becomes the current item without receiving Select(true).
    if (!dynamic_cast<IPageItem*>(target)) {
        if (auto* text = dynamic_cast<ITextItem*>(target)) {
            // A text that is handling its selection and lies in front keeps that state and gets
            // the press through HandleSelection. Otherwise it is unselected first and then
            // selected as a whole.
            if (text->IsHandlingSelection() && !currentItemStack.empty() && currentItemStack.front().Is(target)) {
                target->Select(true);
                text->HandleSelection();
                SetCurrentItem(target);
                return;
            }
            text->Unselect();
        }
        if (target)
            target->Select(true);
    }
    SetCurrentItem(target);
}

void CaseSelector::FrameStep()
{
    TouchInput* input = TouchInput::Instance();
    const TouchInput::Touch* touch = input ? input->GetTouch(0) : nullptr;
    if (!touch)
        return;
    const double now = Now();
    // HandleClick runs first and sets overHandle and behindModal, which the release below relies
    // on; no new ray is cast on release.
    if (touch->phase == TouchInput::TouchPhase::Began && SelectionEnable) {
        HandleClick(touch->position);
        dragPos = touch->position;
        dragTime = now;
    }
    if (!SelectionEnable || touch->phase != TouchInput::TouchPhase::Ended)
        return;
    // A handle tap must end within dragDelay and less than 20 px from the press. Anything else
    // leaves the focus alone, so dragging a handle does not change the selection.
    if (!(dragDelay > now - dragTime) || Distance(touch->position, dragPos) >= kHandleDistance || !overHandle ||
        behindModal)
        return;
    IDefaultItem* current = CurrentItem();
    if (auto* text = dynamic_cast<ITextItem*>(current)) {
        if (text->IsHandlingSelection() && !currentItemStack.empty() && currentItemStack.front().Is(current)) {
            text->HandleSelection();
            return;
        }
        text->Unselect();
    }
    if (current)
        current->Select(false);
    IDefaultItem* next = pendingTarget.Get();
    SetCurrentItem(next);
    // After a tap that deselects, counting it lets a press continuing the sequence take stack
    // entry 1, not the item just deselected.
    if (!next)
        ++nbClick;
    if (next)
        next->Select(true);
}

void CaseSelector::HandleDoubleClick(WCase* c)
{
    if (auto* editor = Editor::Disposition::PageEditor::Instance())
        editor->SelectCase(c);
}

CaseSelector::WCase* CaseSelector::GetCaseUnderneath()
{
    TouchInput* input = TouchInput::Instance();
    const TouchInput::Touch* touch = input ? input->GetTouch(0) : nullptr;
    return touch ? GetCaseUnderneath(touch->position) : nullptr;
}

CaseSelector::WCase* CaseSelector::GetCaseUnderneath(QPointF position)
{
    if (!instancePtr)
        return nullptr;
    const std::vector<QObject*> hits = RayCast(instancePtr->view_, position);
    // Searches from the back, so the rearmost panel wins when several overlap. With four hits the
    // indices tried are 3, 2 and 1.
    for (std::size_t i = hits.size(); i-- > 1;)
        if (auto* c = qobject_cast<WCase*>(hits[i]))
            return c;
    return nullptr;
}

} // namespace VEXO::Utilities
