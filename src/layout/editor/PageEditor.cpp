/*
 * Coordinates the editing of a project's pages: it opens them in a lazily made PageRenderer, adds
 * and cuts cases, and keeps selection, zoom, handle mode, undo and saving in step. Start connects
 * it to the divider redraw, project and step events; an opened project leads through
 * RefreshEditorStatus to SelectPage or to the page lists. currentPage is the opened record, while
 * the renderer holds the live graph, which an undo can replace. Only the editor that is the static
 * instance connects to the undo ring. Hooks, where set, stand in for the modal, toast and step
 * services.
 */
#include "layout/editor/PageEditor.h"

#include "content/Item.h"
#include "content/ItemWrapperFactory.h"
#include "assets/AssetManager.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "layout/disposition/Vertice.h"
#include "layout/editor/CaseFactory.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/CaseTransition.h"
#include "layout/editor/EditorNavigation.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/EmptyEditorState.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/PageObject.h"
#include "layout/editor/PagePreview.h"
#include "layout/editor/PageProjectViewList.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/PageSideBarList.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"
#include "navigation/StateManager.h"
#include "ui/Easing.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QGraphicsRectItem>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace VEXO::Editor::Disposition {

namespace {
// Length of a new row or column of the endless page when no default case size is plugged in.
constexpr float kDefaultEndlessCase = 400;
} // namespace

using Navigation::ProjectManager;
using Utilities::ActionStack;

// An editor made while no other is the static instance takes that role; a further one leaves the
// zoom source of Item and the undo hooks alone. The panel defaults below are written by every
// editor, through a reference, so the latest one made sets them.
PageEditor::PageEditor(EditorSettings settings) : defaultSettings(std::move(settings))
{
    if (!instance)
        instance = this;
    itemFactory = std::make_unique<ItemWrapperFactory>();
    caseFactory = std::make_unique<CaseFactory>();
    if (instance == this)
        Item::pageRenderZoom = [] { return PageRenderZoom(); };
    // New panel records carry the editor's panel defaults.
    auto& d = Serialization::FrameData::DefaultSettings();
    d.backgroundColor = Serialization::ColorData(defaultSettings.caseColor);
    d.borderColor = Serialization::ColorData(defaultSettings.borderColor);
    d.borderWidth = defaultSettings.borderWidth;
    d.paddingLeft = defaultSettings.paddingLeft;
    d.paddingRight = defaultSettings.paddingRight;
    d.paddingTop = defaultSettings.paddingTop;
    d.paddingBottom = defaultSettings.paddingBottom;
}

// Order matters: transitions and subscriptions stop first, since they reach the renderer, and
// pageRenderer only borrows from renderers. The undo hooks capture this and are replaced with
// empty ones. The renderers are destroyed while both factories still exist.
PageEditor::~PageEditor()
{
    if (instance == this)
        Utilities::CaseSelector::Blockers().Release(Utilities::CaseSelector::HandleModeHold);
    transitions_.CancelAll();
    for (UI::KeyHandler& k : navigationKeys_)
        k.Release();
    redrawSubscription.Reset();
    projectSubscription.Reset();
    stepSubscription.Reset();
    if (ActionStack* ring = ActionStack::Instance(); ring && instance == this)
        ring->SetPageHooks({});
    renderers.clear();
    caseFactory.reset();
    itemFactory.reset();
    if (instance == this) {
        Item::pageRenderZoom = {};
        instance = nullptr;
    }
}

void PageEditor::Start()
{
    redrawSubscription = Handle::OnRedrawAsked().Subscribe([this] { HandleRedraw(); });
    // The picture library announces an initialised project once it exists; until then the
    // opened project itself is the signal.
    projectSubscription = ProjectManager::OnProjectOpened.Subscribe(
        [this](const ProjectData& project) { HandleProjectChanged(project); });
    stepSubscription = Navigation::StateManager::OnStepChanged.Subscribe(
        [this](Navigation::StateManager::ProjectCreationStep step) { HandleStepChanged(static_cast<int>(step)); });
    ConnectUndoRing();
}

// Called from Start and again whenever SelectPage opens a page, so a ring created after Start is
// still connected.
void PageEditor::ConnectUndoRing()
{
    ActionStack* ring = ActionStack::Instance();
    if (!ring || instance != this)
        return;
    ActionStack::PageHooks hooks;
    hooks.getPageData = [this] { return Renderer()->GetPageData(); };
    hooks.hydrate = [this](std::shared_ptr<PageData> snapshot) { ReloadSnapshot(std::move(snapshot)); };
    hooks.notifyChanged = [this] { NotifyChanged(); };
    ring->SetPageHooks(std::move(hooks));
}

// Puts an undo snapshot on screen. currentPage is not reassigned, so code that changes cases must
// take its graph from the renderer and not from that record. The pointers to case views and the
// case framing are cleared before Hydrate replaces the views, and a CASE state falls back to PAGE
// because no case is selected any more.
void PageEditor::ReloadSnapshot(std::shared_ptr<PageData> snapshot)
{
    if (!snapshot)
        return;
    // The views go back to the pool; nothing may keep pointing at the old ones.
    currentCase = nullptr;
    focusedCase_ = nullptr;
    ResetCaseFraming();
    if (currentState == EditorState::CASE)
        SetState(EditorState::PAGE);
    Renderer()->Hydrate(std::move(snapshot), true);
    if (toggle)
        RedrawHandles();
}

void PageEditor::SetView(EditorView* view)
{
    view_ = view;
    if (view)
        view->ShowRenderer(Renderer());
}

EditorView* PageEditor::View() const
{
    return view_;
}

void PageEditor::SetEmptyState(Utilities::EmptyState::EmptyEditorState* hint)
{
    emptyState = hint;
}

Utilities::EmptyState::EmptyEditorState* PageEditor::EmptyState() const
{
    return emptyState;
}

WCase* PageEditor::CurrentCase() const
{
    return currentCase;
}

// Makes the renderer on first use. The const getters further down read pageRenderer directly
// instead, so asking for a width or a margin does not create one.
PageRenderer* PageEditor::Renderer()
{
    if (pageRenderer)
        return pageRenderer;
    if (!renderers.empty())
        return pageRenderer = renderers.front().get();
    pageRenderer = GetPageRenderer();
    return pageRenderer;
}

// Makes another renderer on each call and keeps it in renderers; the returned pointer is borrowed.
// Renderer() is what remembers one as pageRenderer. The bar pool gets the current toggle, so a
// renderer made during handle mode shows its bars.
PageRenderer* PageEditor::GetPageRenderer()
{
    auto renderer = std::make_unique<PageRenderer>();
    PageRenderer* r = renderer.get();
    r->SetPrimary(true);
    r->SetZoomHook([this](float z) { UpdateZoomStatus(z); });
    r->Handles()->onDragCommitted = [](Action work, Action cancel) {
        ActionStack::Push(std::move(work), std::move(cancel), true);
    };
    r->Handles()->onEdited = [this] { MarkEdited(); };
    r->Handles()->SetActive(toggle);
    r->SetGutterWidth(defaultSettings.gutterWidth);
    r->SetPageColor(defaultSettings.pageColor);
    r->SetWidth(static_cast<float>(defaultSettings.width));
    r->SetHeight(static_cast<float>(defaultSettings.height));
    renderers.push_back(std::move(renderer));
    return r;
}

void PageEditor::SetCurrentStyle(EditorStyle style)
{
    currentStyle = style;
    OnEditorStyleChanged.Raise(style);
}

void PageEditor::SetState(EditorState state)
{
    currentState = state;
    if (OnNewEditorState.SubscriberCount() > 0)
        OnNewEditorState.Raise(state);
}

void PageEditor::HandleProjectChanged(const ProjectData& project)
{
    alreadyShownEmptyState = false;
    if (project.creationStepState == EDITION_PROJECT || project.creationStepState == EDITION_PAGE)
        RefreshEditorStatus();
}

void PageEditor::ApplyProjectKind()
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    // Whether the strip grows down or to the right is its root's direction, so a stored page
    // keeps the form it was made in whatever the project's orientation says.
    Renderer()->SetEndless(project && project->format == Format::INFINITE_SCROLLER);
}

// Chooses the editor style, loads the pages and opens the first one, or lists them for a
// multi-page project. IsShortProject is tested first, so a short project counts as SINGLE_PAGE
// even when its format is INFINITE_SCROLLER.
void PageEditor::RefreshEditorStatus()
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project || !project->pagesId)
        return;
    EditorStyle style = EditorStyle::MULTI_PAGE;
    if (pm->IsShortProject())
        style = EditorStyle::SINGLE_PAGE;
    else if (project->format == Format::INFINITE_SCROLLER)
        style = EditorStyle::INFINITE_PAGE;
    SetCurrentStyle(style);
    ApplyProjectKind();

    // A failed load is only logged, because the pages that could be read are still usable; a
    // project left with none is closed with an alert just below.
    if (Result r = pm->LoadPages(); !r)
        Log::Warning(QStringLiteral("Page editor: some pages could not be read: %1").arg(r.detail));
    if (!project->pages || project->pages->empty()) {
        pm->CloseActiveProject();
        Alert(QStringLiteral("ER_project_error"), QStringLiteral("ER_project_description"),
              QStringLiteral("Action_Understood"), true);
        return;
    }
    // Pages that could not be read stay in the project, untouched; the user learns which.
    if (!pm->UnreadablePages().empty()) {
        QStringList positions;
        for (const auto& page : pm->UnreadablePages())
            positions.append(QString::number(page.position));
        ShowAlert(Text(QStringLiteral("ER_page_unreadable_title")),
                  Text(QStringLiteral("ER_page_unreadable")).arg(positions.join(QStringLiteral(", "))),
                  Text(QStringLiteral("Action_Understood")).toUpper());
    }
    switch (style) {
    case EditorStyle::INFINITE_PAGE:
    case EditorStyle::SINGLE_PAGE:
        SelectPage(project->pages->front());
        break;
    case EditorStyle::MULTI_PAGE:
        RefreshList();
        break;
    }
}

// Opens a page, or goes to the project view when p is null. The old selection is dropped first,
// while its view still exists, and the case pointers and framing are reset before Hydrate brings
// in the new views. The undo push comes after Hydrate, because getPageData, the hook the ring was
// given, answers with what the renderer holds.
void PageEditor::SelectPage(std::shared_ptr<PageData> p)
{
    if (p) {
        if (currentCase)
            SelectCase(nullptr);
        if (p != currentPage)
            ActionStack::Clear();
        else
            // Opening the open page again rebuilds it from its record: write back first what
            // no undo step has recorded yet (colour changes), or it would be lost.
            Renderer()->GetPageData();
        ConnectUndoRing();
        ApplyProjectKind();
        currentPage = p;
        currentCase = nullptr;
        focusedCase_ = nullptr;
        ResetCaseFraming();
        Renderer()->Hydrate(p, false);
        if (PagePreview* preview = PagePreview::Instance())
            preview->Init(p);
        if (toggle)
            RedrawHandles();
        if (view_)
            view_->ScrollToTop();
        GoToStep(EDITION_PAGE);
        ActionStack::Push(nullptr, nullptr, false);
        wasEdited = false;
        SetState(EditorState::PAGE);
        HandleEmptyState();
        FocusOpenedPage();
    } else {
        GoToStep(EDITION_PROJECT);
        SetState(EditorState::HOME);
    }
    if (auto* grid = Interfaces::PageProjectViewList::Instance())
        grid->FocusPageData(p);
    RefreshList();
}

void PageEditor::RefreshList()
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project || !project->pages || project->pages->empty() || !project->pages->front())
        return;
    if (PagePreview* preview = PagePreview::Instance())
        preview->Init(project->pages->front());
    if (auto* side = Interfaces::PageSideBarList::Instance())
        side->RefreshList();
    if (auto* grid = Interfaces::PageProjectViewList::Instance())
        grid->RefreshList();
    if (hooks_.refreshLists)
        hooks_.refreshLists();
}

// Shows the hint at most once per opened project: the flag is set on each call, whether or not the
// hint appeared, and HandleProjectChanged clears it. Opening a second page therefore hides a hint
// that is still up. A missing asset store counts as having no picture.
void PageEditor::HandleEmptyState()
{
    if (emptyState && !GameManager::IsMobileVersion()) {
        Navigation::AssetManager* store = Navigation::AssetManager::Instance();
        const bool noPicture = !store || store->LocalAssetsDictionary().IsEmpty();
        if (noPicture && !alreadyShownEmptyState && currentPage)
            emptyState->Show();
        else if (emptyState->Shown())
            emptyState->Hide();
    }
    alreadyShownEmptyState = true;
}

// Builds a page with one case filling it, without adding it to a project. The leaf's caseId is
// copied to the frame's nodeId; that match is what ties the panel record to its place in the
// graph.
std::shared_ptr<PageEditor::PageData> PageEditor::NewPage(Format format, bool vertical)
{
    auto page = std::make_shared<PageData>();
    page->id = QUuid::createUuid();
    page->width = static_cast<float>(defaultSettings.width);
    page->height = static_cast<float>(defaultSettings.height);
    page->pageColor = std::make_shared<Serialization::ColorData>(defaultSettings.pageColor);
    page->gutterWidth = defaultSettings.gutterWidth;
    page->marginLeft = defaultSettings.marginLeft;
    page->marginRight = defaultSettings.marginRight;
    page->marginTop = defaultSettings.marginTop;
    page->marginBottom = defaultSettings.marginBottom;
    page->graph = std::make_shared<Graph::PageGraph>();
    Graph::CaseNode* leaf = CreateFullSizeCase(*page->graph, QVector2D(page->width, page->height));
    page->graph->Init(leaf);
    if (format == Format::INFINITE_SCROLLER) {
        // The root's direction is the way the strip grows; the page keeps it for good.
        const Handle::HandleType along = vertical ? Handle::HandleType::VERTICAL : Handle::HandleType::HORIZONTAL;
        // Init has to run first: it sets the root split node that this cast relies on.
        auto* root = static_cast<Graph::SplitNode*>(page->graph->root);
        root->orientation = along;
        root->splitType = along;
        leaf->orientation = along;
    }
    auto frame = std::make_shared<Serialization::FrameData>();
    frame->nodeId = leaf->caseId;
    page->frames = std::vector<std::shared_ptr<Serialization::FrameData>>{frame};
    return page;
}

// The work runs after the open page is saved, or at once with no page open, and looks the project
// up only then. The new page's number is one more than the page count, so 4 in a project of 3
// pages. When renderThumbnail is set, the page opens once that hook calls back.
void PageEditor::CreatePage()
{
    auto work = [this] {
        ProjectManager* pm = ProjectManager::Instance();
        auto project = pm ? pm->ActiveProject() : nullptr;
        if (!project)
            return;
        std::shared_ptr<PageData> page = hooks_.generatePage ? hooks_.generatePage(project->format)
                                                             : NewPage(project->format, project->isOrientationVertical);
        if (!page)
            return;
        page->pageNumber = static_cast<int>(project->pages ? project->pages->size() : 0) + 1;
        pm->AddPage(page, -1);
        auto open = [this, page] {
            RefreshList();
            SelectPage(page);
        };
        if (hooks_.renderThumbnail)
            hooks_.renderThumbnail(page, open);
        else
            open();
    };
    if (currentPage)
        SaveChangeBefore(work);
    else
        work();
}

// Cuts the first case in reading order into a grid of nbFrames cases: first into rows, then each
// row into columns. For 5 frames, rows is ceil(sqrt(5)) = 3 and columns is 5 / 3 + 1 = 2; the
// remainder 5 % 3 = 2 gives the first two rows one extra case, so the rows hold 2, 2 and 1.
void PageEditor::PreCutPage(int nbFrames)
{
    PageRenderer* r = Renderer();
    if (nbFrames < 1 || !currentPage || !r->GetGraph())
        return;
    Graph::PageGraph& graph = *r->GetGraph();
    const std::vector<QUuid> ordered = graph.GetOrderedCase();
    if (ordered.empty())
        return;
    Graph::CaseNode* a = graph.FindCaseById(ordered.front());
    if (!a)
        return;
    const int rows = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nbFrames))));
    // The widest row holds this many cases; no case of the grid may be smaller than a split
    // from the case view allows, so a grid too fine for the case is refused whole.
    const int columns = nbFrames / rows + (nbFrames % rows ? 1 : 0);
    // Both directions are tested before the first split, so a refusal leaves the graph as it was.
    if (!a->CanSplit(rows, Handle::HandleType::VERTICAL) || !a->CanSplit(columns, Handle::HandleType::HORIZONTAL)) {
        Log::Info(QStringLiteral("Page editor: a pre-cut into %1 cases would make cases too small.").arg(nbFrames));
        Alert(QStringLiteral("PE_case_split_title"), QStringLiteral("PE_case_split_desc"), QStringLiteral("TT_ok"), true);
        return;
    }
    // The original case stays as the first row, and as the first cell of that row, and already has
    // a view; made therefore collects just the new leaves. It stays empty for nbFrames = 1, and
    // then no undo step is pushed.
    std::vector<Graph::CaseNode*> rowLeaves{a};
    std::vector<Graph::CaseNode*> made;
    if (rows > 1)
        for (Graph::CaseNode* leaf : a->SplitV(rows)) {
            rowLeaves.push_back(leaf);
            made.push_back(leaf);
        }
    for (int i = 0; i < static_cast<int>(rowLeaves.size()); ++i) {
        const int c = nbFrames / rows + (i < nbFrames % rows ? 1 : 0);
        if (c > 1)
            for (Graph::CaseNode* leaf : rowLeaves[i]->SplitH(c))
                made.push_back(leaf);
    }
    if (made.empty())
        return;
    // The hint lies over the view, so the new case views stay beneath it.
    AddCases(made);
    // The cut is a step of its own, as a split from a case view is: without it the next undo
    // would take the cut back together with the change it undoes.
    ActionStack::Push(nullptr, nullptr, true);
}

Graph::CaseNode* PageEditor::InsertNew(Graph::PageGraph& graph)
{
    // The graph takes the height of the size for a new row and its width for a new column;
    // never the page's own size, which grows with every case on a horizontal strip.
    QVector2D size(kDefaultEndlessCase, kDefaultEndlessCase);
    if (hooks_.defaultCaseSize)
        size = hooks_.defaultCaseSize(Format::INFINITE_SCROLLER);
    return graph.InsertNew(size);
}

// QVector2D::isNull is true only when both components are zero, so a size of (0, 300) is passed on
// as given and only (0, 0) takes the page's size.
Graph::CaseNode* PageEditor::CreateFullSizeCase(Graph::PageGraph& graph, QVector2D size, QVector3D offset)
{
    if (size.isNull())
        size = QVector2D(Width(), Height());
    return graph.CreateFullSizeCase(size, offset);
}

void PageEditor::NewCase()
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    PageRenderer* r = Renderer();
    if (!project || project->format != Format::INFINITE_SCROLLER) {
        Log::Info(QStringLiteral("You tried to add a new case to a wrong type format. Either you don't have an "
                                 "active project, either you aren't in a infinite scroll project."));
        return;
    }
    // The renderer's live graph: after an undo it is the reloaded one, not the graph the
    // page record held before.
    if (!currentPage || !r->GetGraph())
        return;
    Graph::CaseNode* leaf = InsertNew(*r->GetGraph());
    if (!leaf)
        return;
    AddCase(leaf);
    Handle::DispatchRedraw();
    // In handle mode the new row needs its bar, and the old last row's bar now leads to it.
    if (toggle)
        RedrawHandles();
    ActionStack::Push(nullptr, nullptr, true);
}

WCase* PageEditor::AddCase(Graph::CaseNode* node)
{
    return Renderer()->AddCase(node);
}

void PageEditor::AddCase(WCase* wCase)
{
    Renderer()->AddCase(wCase);
}

// Makes the views from the last leaf to the first, so the result runs backwards: leaves A, B, C
// give the views of C, B, A. The redraw is asked for once, after the whole batch.
std::vector<WCase*> PageEditor::AddCases(const std::vector<Graph::CaseNode*>& res)
{
    std::vector<WCase*> views;
    for (auto it = res.rbegin(); it != res.rend(); ++it)
        views.push_back(AddCase(*it));
    Handle::DispatchRedraw();
    if (toggle)
        RedrawHandles();
    return views;
}

void PageEditor::RemoveCase(WCase* wCase)
{
    if (wCase == currentCase)
        currentCase = nullptr;
    Renderer()->RemoveCase(wCase);
    if (toggle)
        RedrawHandles();
}

void PageEditor::EnableHandle(bool b)
{
    SetHandleMode(b);
    HideEmptyState();
}

void PageEditor::ToggleHandles()
{
    // The hint goes too: it covers the page, where the bars are dragged.
    SetHandleMode(!toggle);
    HideEmptyState();
}

// Entering builds the bars, clears the selection, then holds off tap selection; the final
// SetActive shows the bars. Leaving releases the hold and hides the bars, which also cancels a
// drag in progress; they are not returned to the pool here.
void PageEditor::SetHandleMode(bool b)
{
    toggle = b;
    if (b) {
        RedrawHandles();
        // Dividers are dragged with nothing selected; taps select nothing meanwhile.
        if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance()) {
            selector->LooseFocus();
        } else if (currentCase) {
            currentCase->Select(false);
            SelectCase(nullptr);
        }
    }
    Utilities::CaseSelector::Blockers().Set(Utilities::CaseSelector::HandleModeHold, b);
    Renderer()->Handles()->SetActive(b);
}

void PageEditor::HideEmptyState()
{
    if (emptyState && emptyState->Shown())
        emptyState->Hide();
}

void PageEditor::FocusOpenedPage()
{
    // What was selected on the page before belongs to views that went back to their pools.
    if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
        selector->FocusItem(nullptr, true);
    if (Global::EditorManager* focus = Global::EditorManager::Instance())
        focus->FocusItem(Renderer()->Page());
    // The phone layout works inside a panel: the first in reading order takes the focus.
    if (!GameManager::IsMobileVersion() || !Renderer()->GetGraph())
        return;
    const std::vector<QUuid> ordered = Renderer()->GetGraph()->GetOrderedCase();
    if (ordered.empty())
        return;
    if (WCase* first = Renderer()->FindCase(ordered.front()); first)
        if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
            selector->FocusItem(first, true);
}

void PageEditor::RedrawHandles()
{
    Renderer()->RedrawHandles();
}

void PageEditor::HandleRedraw()
{
    if (pageRenderer)
        pageRenderer->HandleRedraw();
}

// Zooms onto a case, or back out to the page for null. scrollStatus, passed to the transition, is
// the scroll read from the view when coming from the page; between two cases it is worked out from
// the new case's place instead. Choosing the same case again starts no transition.
void PageEditor::SelectCase(WCase* c)
{
    if (c) {
        const QPointer<WCase> previous = currentCase;
        // Page y runs upwards from 0 at the top edge, so a case at y = -300 on a page 1200 high
        // gives 1 - 300 / 1200 = 0.75; 1 is the top and 0 the bottom. The height test avoids a
        // division by zero.
        if (!previous)
            scrollStatus = GetCurrentScroll();
        else if (Height() > 0)
            scrollStatus = 1.f - float(UI::Clamp01(-c->GetPosition().y() / Height()));
        if (c != previous) {
            StartTransition(c);
            currentCase = c;
        }
        SetState(EditorState::CASE);
    } else {
        if (currentCase) {
            UpdateZoomStatus(1);
            StartTransition(nullptr);
        }
        currentCase = nullptr;
        SetState(EditorState::PAGE);
    }
}

// A running transition is cancelled first so that it does not compete with the new one. That
// happens even without a view, when nothing new is started.
void PageEditor::StartTransition(WCase* target)
{
    transitions_.CancelAll();
    if (!view_)
        return;
    const double fill = GameManager::IsMobileVersion() ? CaseTransition::PhoneFill : CaseTransition::Fill;
    transitions_.Start(CaseTransition::TransitionToCase(Renderer(), view_, target, scrollStatus, fill));
}

// Drops the zoom onto a case without starting a transition, for callers about to replace the
// views. One of three traces is enough to count as framed: a case zoom other than 1, a shifted
// page item, or the view's own flag. With none of them the page is left untouched.
void PageEditor::ResetCaseFraming()
{
    transitions_.CancelAll();
    PageRenderer* r = Renderer();
    const bool framed = r->CaseZoom() != 1.f || !r->PageItem()->pos().isNull() || (view_ && view_->CaseFraming());
    if (!framed)
        return;
    CaseTransition::Apply(r, nullptr, {});
    if (view_)
        view_->SetCaseFraming(false);
}

// The focus manager's answer replaces focusedCase_ when a manager exists. The result is then
// checked against the renderer's cases, so a view that has left the page yields null.
WCase* PageEditor::FocusedCase() const
{
    WCase* c = focusedCase_;
    if (Global::EditorManager* focus = Global::EditorManager::Instance())
        c = dynamic_cast<WCase*>(focus->GetCurrentCase());
    if (!c || !pageRenderer)
        return nullptr;
    const auto& cases = pageRenderer->Cases();
    return std::find(cases.begin(), cases.end(), c) != cases.end() ? c : nullptr;
}

// With a selector, the focus change is left to it and focusedCase_ is not written here; without
// one, the old case is deselected before the new one is selected. A null c clears the focus but
// does not zoom out by itself, so callers follow it with SelectCase(nullptr).
void PageEditor::FocusCase(WCase* c)
{
    if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance()) {
        selector->FocusItem(c, false);
    } else if (WCase* previous = focusedCase_; c != previous) {
        if (previous)
            previous->Select(false);
        focusedCase_ = c;
        if (c)
            c->Select(true);
        if (Global::EditorManager* focus = Global::EditorManager::Instance())
            focus->FocusItem(c);
    }
    // Stepping to a case zooms onto it on every layout (a tap zooms on the phone only).
    if (c)
        SelectCase(c);
}

void PageEditor::NextCase() { StepCase(true); }
void PageEditor::PreviousCase() { StepCase(false); }

// Steps through the graph's reading order from the focused case. With nothing focused an empty id
// is passed, and EditorNavigation decides where to begin. An id that has no view in the renderer
// changes nothing.
void PageEditor::StepCase(bool forward)
{
    PageRenderer* r = Renderer();
    if (!currentPage || !r->GetGraph())
        return;
    std::optional<QUuid> focused;
    if (WCase* c = FocusedCase())
        focused = c->id;
    const std::vector<QUuid> ordered = r->GetGraph()->GetOrderedCase();
    const auto target = forward ? EditorNavigation::NextCase(ordered, focused) : EditorNavigation::PreviousCase(ordered, focused);
    if (target)
        if (WCase* view = r->FindCase(*target))
            FocusCase(view);
}

// Pages are matched by pointer, so an equal copy is not found and gives -1.
int PageEditor::OpenPagePlace() const
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project || !project->pages || !currentPage)
        return -1;
    const auto& pages = *project->pages;
    auto found = std::find(pages.begin(), pages.end(), currentPage);
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

// Page moves and going home save first; case moves do not. The page count and place are read
// before the save and captured by value. The open helper ignores a place outside the list, so an
// answer of -1 leaves the current page open.
void PageEditor::Navigate(PageNavigationAction action)
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!currentPage || !project || !project->pages)
        return;
    // The open page's place in the list, not its stored number, which a reorder or a
    // deletion may have left stale.
    const int n = static_cast<int>(project->pages->size());
    const int i = OpenPagePlace();
    auto open = [this, project](int place) {
        if (place >= 0 && place < static_cast<int>(project->pages->size()))
            SelectPage((*project->pages)[std::size_t(place)]);
    };
    switch (action) {
    case PageNavigationAction::NEXT_PAGE:
        SaveChangeBefore([open, n, i] { open(EditorNavigation::NextPage(n, i)); });
        break;
    case PageNavigationAction::PREVIOUS_PAGE:
        SaveChangeBefore([open, n, i] { open(EditorNavigation::PreviousPage(n, i)); });
        break;
    case PageNavigationAction::HOME_PAGE:
        SaveChangeBefore([this] {
            // The project view has nothing focused: the selection goes, then the focus slots.
            if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
                selector->LooseFocus();
            else
                FocusCase(nullptr);
            SelectCase(nullptr);
            focusedCase_ = nullptr;
            if (Global::EditorManager* focus = Global::EditorManager::Instance())
                focus->LooseFocus();
            // Comes after SelectCase(nullptr), which would otherwise set the state back to PAGE.
            SetState(EditorState::HOME);
            GoToStep(EDITION_PROJECT);
        });
        break;
    case PageNavigationAction::NEXT_CASE:
        NextCase();
        break;
    case PageNavigationAction::PREVIOUS_CASE:
        PreviousCase();
        break;
    case PageNavigationAction::PAGE_VIEW:
        FocusCase(nullptr);
        SelectCase(nullptr);
        break;
    }
}

// Holds the case-stepping keys only while the page step is current. The guard keeps the handlers
// from being pushed twice when that step is announced again.
void PageEditor::HandleStepChanged(int step)
{
    using UI::KeyAction;
    if (step == EDITION_PAGE) {
        if (NavigationKeysPushed())
            return;
        navigationKeys_[0] = UI::KeyHandler(KeyAction::MoveRight, [this] { NextCase(); });
        navigationKeys_[1] = UI::KeyHandler(KeyAction::MoveDown, [this] { NextCase(); });
        navigationKeys_[2] = UI::KeyHandler(KeyAction::MoveLeft, [this] { PreviousCase(); });
        navigationKeys_[3] = UI::KeyHandler(KeyAction::MoveUp, [this] { PreviousCase(); });
        navigationKeys_[4] = UI::KeyHandler(KeyAction::Abort, [this] {
            FocusCase(nullptr);
            SelectCase(nullptr);
        });
        return;
    }
    for (UI::KeyHandler& k : navigationKeys_)
        k.Release();
}

// The renderer's SaveData runs before the project is stored, so that the stored page includes the
// latest edits. wasEdited is cleared on success only, so a failed save still counts as unsaved.
Result PageEditor::Save()
{
    if (pageRenderer && currentPage)
        pageRenderer->SaveData();
    Result r = Result::Ok();
    if (ProjectManager* pm = ProjectManager::Instance())
        r = pm->SaveActiveProject();
    else
        r = Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no project store"));
    if (r)
        wasEdited = false;
    else
        Log::Error(QStringLiteral("Page editor: the project could not be saved: %1").arg(r.detail));
    return r;
}

Result PageEditor::SaveAndTell()
{
    Result r = Save();
    Tell(r ? QStringLiteral("TO_saved") : (r.key.isEmpty() ? QStringLiteral("TO_save_failed") : r.key), !r);
    return r;
}

void PageEditor::SaveChangeBefore(Action task)
{
    // The page stays in the project's list whatever the disk said, so going on loses nothing;
    // the user is told the save failed.
    if (Result r = Save(); !r)
        Tell(r.key.isEmpty() ? QStringLiteral("TO_save_failed") : r.key, true);
    if (task)
        task();
}

// With a page open, this is just that page, taken from the renderer's current state; otherwise it
// is the project's list. The state is tested because currentPage stays set after leaving for the
// project view.
std::vector<std::shared_ptr<PageEditor::PageData>> PageEditor::GetAllPages()
{
    if (currentPage && (currentState == EditorState::PAGE || currentState == EditorState::CASE))
        return {Renderer()->GetPageData()};
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project || !project->pages)
        return {};
    return *project->pages;
}

void PageEditor::Tell(const QString& key, bool alert)
{
    const QString text = Text(key);
    if (hooks_.toast)
        hooks_.toast(text, alert);
    else
        Utilities::ToastManager::Toast(text, alert ? Utilities::ToastManager::ToastStyle::Alert
                                                   : Utilities::ToastManager::ToastStyle::Classic);
}

// The page's own value once a renderer exists, else the default from the settings; the margins,
// Width and Height below work the same way.
int PageEditor::GutterWidth() const
{
    return pageRenderer ? pageRenderer->GutterWidth() : defaultSettings.gutterWidth;
}

int PageEditor::MarginLeft() const
{
    return pageRenderer ? pageRenderer->MarginLeft() : defaultSettings.marginLeft;
}

int PageEditor::MarginRight() const
{
    return pageRenderer ? pageRenderer->MarginRight() : defaultSettings.marginRight;
}

int PageEditor::MarginTop() const
{
    return pageRenderer ? pageRenderer->MarginTop() : defaultSettings.marginTop;
}

int PageEditor::MarginBottom() const
{
    return pageRenderer ? pageRenderer->MarginBottom() : defaultSettings.marginBottom;
}

float PageEditor::Width() const
{
    return pageRenderer ? pageRenderer->Width() : static_cast<float>(defaultSettings.width);
}

float PageEditor::Height() const
{
    return pageRenderer ? pageRenderer->Height() : static_cast<float>(defaultSettings.height);
}

void PageEditor::SetGutterWidth(int w)
{
    if (pageRenderer)
        pageRenderer->SetGutterWidth(w);
}

// The renderer's zoom hook, SelectCase, ZoomIn and ZoomOut meet here, and the value goes on to the
// focus manager and the view. Nothing is clamped at this point: ZoomIn and ZoomOut limit their own
// result, and the other callers' values are taken as they come.
void PageEditor::UpdateZoomStatus(float z)
{
    if (Global::EditorManager* focus = Global::EditorManager::Instance())
        focus->SetZoom(z);
    zoomStatus = z;
    if (Global::EditorManager* focus = Global::EditorManager::Instance())
        focus->SetZoom(z);
    if (view_)
        view_->SetZoom(z);
}

void PageEditor::ZoomIn()
{
    UpdateZoomStatus(std::min(zoomStatus + ZoomStep, MaxZoom));
}

void PageEditor::ZoomOut()
{
    UpdateZoomStatus(std::max(zoomStatus - ZoomStep, MinZoom));
}

float PageEditor::GetCurrentScroll() const
{
    return view_ ? view_->GetCurrentScroll() : 1.f;
}

void PageEditor::ScrollTo(float target)
{
    if (view_)
        view_->ScrollTo(target);
}

QSizeF PageEditor::GetViewportSize() const
{
    return view_ ? view_->ViewportSceneSize() : QSizeF(Width(), Height());
}

float PageEditor::Zoom()
{
    return instance ? instance->zoomStatus : 1.f;
}

// Differs from Zoom: this is the renderer's case zoom, not zoomStatus. It is the value given to
// Item::pageRenderZoom, and it is 1 before a renderer exists.
float PageEditor::PageRenderZoom()
{
    return instance && instance->pageRenderer ? instance->pageRenderer->CaseZoom() : 1.f;
}

QString PageEditor::Text(const QString& key)
{
    return GameManager::GetTextForKey(key);
}

// The hook takes precedence; with neither a hook nor a StateManager the step does not change.
void PageEditor::GoToStep(int step)
{
    if (hooks_.goToStep)
        hooks_.goToStep(step);
    else if (Navigation::StateManager* steps = Navigation::StateManager::Instance())
        steps->GoToStep(static_cast<Navigation::StateManager::ProjectCreationStep>(step));
}

void PageEditor::Alert(const QString& titleKey, const QString& textKey, const QString& buttonKey, bool upperButton)
{
    ShowAlert(Text(titleKey), Text(textKey), upperButton ? Text(buttonKey).toUpper() : Text(buttonKey));
}

// Takes finished text, unlike Alert, which looks its keys up; the unreadable-pages message needs
// this because it fills in a placeholder. Without a hook or a modal manager the message goes to
// the log.
void PageEditor::ShowAlert(const QString& title, const QString& text, const QString& button)
{
    if (hooks_.alert)
        hooks_.alert(title, text, button);
    else if (Utilities::ModalManager::instance())
        Utilities::ModalManager::Alert({}, title, text, button);
    else
        Log::Warning(QStringLiteral("Alert: %1 - %2").arg(title, text));
}

} // namespace VEXO::Editor::Disposition
