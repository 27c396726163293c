#pragma once

#include "content/IDefaultItem.h"
#include "core/Event.h"
#include "core/Hold.h"
#include "layout/editor/FocusTarget.h"

#include <QPointF>
#include <QPointer>

#include <vector>

class QObject;

namespace VEXO::Editor::Disposition {
class EditorView;
class WCase;
} // namespace VEXO::Editor::Disposition

namespace VEXO::Utilities {

// Turns touches on the page into selections. A tap selects the front-most selectable object
// under the finger; further taps within 0.3 s and 30 px cycle through the objects stacked
// there; a tap on the outline handle of the selected item is decided on release (0.2 s, 20 px).
// Every selection is passed on to EditorManager.
//
// Touches come from TouchInput (the first touch, per frame); positions are reference-canvas
// pixels and times FrameClock seconds. Ray casts are the widgets and scene items under a
// point of the editor view, front to back.
class CaseSelector {
public:
    using IDefaultItem = Editor::Interfaces::IDefaultItem;
    using WCase = Editor::Disposition::WCase;

    // Tap selection on; off in handle mode and while the empty-page hint shows.
    static inline bool SelectionEnable = true;
    // What keeps tap selection and the page's scrolling off: each blocker (text mode, handle
    // mode, the empty-page hint) takes and releases its own key; SelectionEnable follows it.
    static Hold& Blockers();
    static inline const QString TextModeHold = QStringLiteral("text-mode");
    static inline const QString HandleModeHold = QStringLiteral("handle-mode");
    static inline const QString EmptyPageHold = QStringLiteral("empty-page");
    static inline const QString CaseZoomHold = QStringLiteral("case-zoom");

    CaseSelector();
    ~CaseSelector();
    CaseSelector(const CaseSelector&) = delete;
    CaseSelector& operator=(const CaseSelector&) = delete;

    // The single instance; a second selector does not install itself.
    static CaseSelector* Instance();

    // Listens to the touches every frame and drops the selection when the project closes.
    void Start();
    // The view whose page is tapped.
    void SetView(Editor::Disposition::EditorView* view);
    Editor::Disposition::EditorView* View() const { return view_; }

    IDefaultItem* CurrentItem() const { return currentItem.Get(); }
    // Stores the object and passes it to EditorManager.
    void SetCurrentItem(IDefaultItem* item);

    // Selects an object from code; nothing when it is already the current one, unless forced.
    void FocusItem(IDefaultItem* item, bool forceRefocus);
    void LooseFocus() { LooseFocus(false); }
    void LooseFocus(bool looseItemOnly);

    // The tap logic, at a reference-canvas position.
    void HandleClick(QPointF position);
    IDefaultItem* GetItemUnderneath();
    IDefaultItem* GetItemUnderneath(int i);
    void HandleDoubleClick(WCase* c);

    // The case view under the first touch, or under a canvas position: scanned from the back
    // towards the front, the front-most hit left out.
    static WCase* GetCaseUnderneath();
    static WCase* GetCaseUnderneath(QPointF position);

    // The frame's touch step (also run by Start's subscription).
    void FrameStep();

    // What the last taps left, for the screens that follow them.
    int ClickCount() const { return nbClick; }
    bool OverHandle() const { return overHandle; }
    bool BehindModal() const { return behindModal; }
    bool ShallDeselect() const { return shallDeselect; }
    IDefaultItem* PendingTarget() const { return pendingTarget.Get(); }
    std::vector<IDefaultItem*> ItemStack() const;

    // The objects under a canvas position of the view, front to back: widgets over the view
    // first, then the scene's items, then the view and what holds it.
    static std::vector<QObject*> RayCast(Editor::Disposition::EditorView* view, QPointF position);

private:
    static double Now();

    Editor::Global::FocusTarget currentItem;
    Editor::Global::FocusTarget pendingTarget;
    int nbClick = 0;
    double clickTime = 0;
    float clickDelay = 0.3f;
    bool clicking = false; // declared; not used
    QPointF previousPosition;
    double dragTime = 0;
    float dragDelay = 0.2f;
    QPointF dragPos;
    bool shallDeselect = false;
    bool overHandle = false;
    bool behindModal = false;
    std::vector<Editor::Global::FocusTarget> currentItemStack;

    QPointF rayPosition_; // where the last new tap sequence began
    QPointer<Editor::Disposition::EditorView> view_;
    Subscription frameSubscription_;
    Subscription closeSubscription_;
};

} // namespace VEXO::Utilities
