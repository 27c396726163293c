/*
 * Turns a page record and its split graph into a scene of case views, and writes the live state
 * back into the record. Hydrate copies the record if another renderer holds it, binds it, clamps
 * its spacing, places the graph's corners through RefreshMargins and then adds a view per stored
 * frame. Later changes come in through the setters or HandleRedraw, which resizes an endless page
 * and raises OnRedraw for the views. An owner table shared by the renderers tells which records
 * and graphs are being edited live. Framing and the panel animation touch only the page item's
 * pose and the case opacities, not the layout.
 */
#include "layout/editor/PageRenderer.h"

#include "core/FrameClock.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/serialization/SerialisationManager.h"
#include "layout/disposition/Vertice.h"
#include "layout/editor/CaseFactory.h"
#include "layout/editor/HandleFactory.h"
#include "layout/editor/PageCopy.h"
#include "layout/editor/PageObject.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"
#include "layout/graph/SplitNode.h"

#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <map>

namespace VEXO::Editor::Disposition {

using Graph::GraphNode;
using HandleType = Handle::HandleType;

namespace {
// Which primary renderer has bound a record or a graph; any other renderer works on a copy.
std::map<const void*, PageRenderer*>& LiveOwners()
{
    // The keys are raw addresses and keep nothing alive. An entry has to go before its owner drops
    // the shared pointer, or a new object at the same address would look held.
    static std::map<const void*, PageRenderer*> owners;
    return owners;
}

void Release(const void* key, PageRenderer* owner)
{
    auto& owners = LiveOwners();
    auto found = owners.find(key);
    // Another renderer may have taken the key over in the meantime; its entry has to survive.
    if (found != owners.end() && found->second == owner)
        owners.erase(found);
}

bool HeldByOther(const void* key, PageRenderer* self)
{
    // A record without a graph passes null here, which counts as free.
    if (!key)
        return false;
    auto& owners = LiveOwners();
    auto found = owners.find(key);
    return found != owners.end() && found->second != self;
}
} // namespace

PageRenderer::PageRenderer() : scene_(new QGraphicsScene())
{
    page_ = new QGraphicsRectItem();
    // A pen would widen the item's bounding rect, which UpdateRect uses as the scene rect.
    page_->setPen(Qt::NoPen);
    // The one place where page units (y up) become scene units (y down).
    page_->setTransform(QTransform::fromScale(1, -1));
    scene_->addItem(page_);
    handles_ = std::make_unique<HandleFactory>(page_);
    pageObject_ = std::make_unique<PageObject>(*this);
    SetPageColor(pageColor_);
    UpdateRect();
}

PageRenderer::~PageRenderer()
{
    // Deleting the scene also deletes the page item and whatever is still parented to it, so the
    // views go back to their factory and the handle factory is destroyed while the page item still
    // exists.
    ClearCases();
    handles_.reset();
    Release(data_.get(), this);
    Release(graph_.get(), this);
    delete scene_;
}

void PageRenderer::SetEndless(bool endless)
{
    endless_ = endless;
    if (graph_)
        graph_->SetEndless(endless);
}

bool PageRenderer::GrowsSideways() const
{
    // The cast is unchecked: the root of an endless page's graph has to be a split node.
    return endless_ && graph_ && graph_->root &&
           static_cast<const Graph::SplitNode*>(graph_->root)->splitType == HandleType::HORIZONTAL;
}

PageRenderer::Spacing PageRenderer::ClampSpacing(Spacing s, float width, float height)
{
    // Wide arithmetic: a file may hold any int.
    const double w = std::isfinite(width) ? std::max(0.f, width) : 0;
    const double h = std::isfinite(height) ? std::max(0.f, height) : 0;
    // Both sides are at least 0 by now, so the clamp's upper bound cannot fall below its lower
    // one. A 651 by 800 page limits the gutter to 325.
    const double g = std::clamp<double>(s.gutter, 0, std::floor(std::min(w, h) / 2));
    // The usable extent is W - (mL + mR - g) / 2 (RefreshMargins); keep it at least the
    // smallest case, or the whole page when it is smaller than that.
    const auto fit = [g](int& a, int& b, double extent) {
        double ma = std::max(0, a);
        double mb = std::max(0, b);
        const double target = std::min<double>(Graph::PageGraph::MinCaseSize, extent);
        const double budget = std::max(0.0, 2 * (extent - target) + g);
        // The budget is the largest margin sum that still leaves the target extent. Taking 40 as
        // an example minimum, an extent of 100 and a gutter of 10 give 2 * 60 + 10 = 130. Margins
        // of 195 and 65 add up to 260, so k is 0.5 and they become 97 and 32, leaving 100 - (129 -
        // 10) / 2 = 40.5. The sum is above a budget of at least 0 here, so the division cannot be
        // by zero.
        if (ma + mb > budget) {
            const double k = budget / (ma + mb);
            // Rounding down keeps the sum within the budget; rounding to nearest could exceed it.
            ma = std::floor(ma * k);
            mb = std::floor(mb * k);
        }
        a = int(ma);
        b = int(mb);
    };
    fit(s.left, s.right, w);
    fit(s.top, s.bottom, h);
    s.gutter = int(g);
    return s;
}

void PageRenderer::SetPrimary(bool primary)
{
    primary_ = primary;
    if (!primary) {
        Release(data_.get(), this);
        Release(graph_.get(), this);
    } else {
        // Takes the entry over even if another renderer holds it. Records bound before this call
        // are registered too, so SetPrimary may come before or after Hydrate.
        if (data_)
            LiveOwners()[data_.get()] = this;
        if (graph_)
            LiveOwners()[graph_.get()] = this;
    }
}

void PageRenderer::Bind(std::shared_ptr<PageData> p)
{
    // Has to run before data_ is replaced, because the old pointer is the key to remove.
    Release(data_.get(), this);
    data_ = std::move(p);
    if (data_ && primary_)
        LiveOwners()[data_.get()] = this;
}

void PageRenderer::SetGraph(std::shared_ptr<PageGraph> graph)
{
    Release(graph_.get(), this);
    graph_ = std::move(graph);
    if (graph_) {
        if (primary_)
            LiveOwners()[graph_.get()] = this;
        graph_->SetEndless(endless_);
    }
    // Keeps the bound record on the live graph. After undo this puts the snapshot's graph into the
    // record that stayed bound.
    if (data_)
        data_->graph = graph_;
}

void PageRenderer::SetWidth(float w)
{
    // Width and height setters resize only the page rectangle; the graph's corners stay where they
    // are until RefreshMargins runs.
    width_ = w;
    UpdateRect();
}

void PageRenderer::SetHeight(float h)
{
    height_ = h;
    UpdateRect();
}

void PageRenderer::SetGutterWidth(int w)
{
    // The raw value is stored first and clamped together with the four margins, so changing one
    // spacing value can shrink others as well.
    gutterWidth_ = w;
    ApplySpacing();
}

void PageRenderer::SetPageColor(const QColor& c)
{
    pageColor_ = c;
    page_->setBrush(c);
}

void PageRenderer::SetMarginLeft(int m)
{
    marginLeft_ = m;
    ApplySpacing();
}

void PageRenderer::SetMarginRight(int m)
{
    marginRight_ = m;
    ApplySpacing();
}

void PageRenderer::SetMarginTop(int m)
{
    marginTop_ = m;
    ApplySpacing();
}

void PageRenderer::SetMarginBottom(int m)
{
    marginBottom_ = m;
    ApplySpacing();
}

void PageRenderer::ApplySpacing()
{
    // Whatever the caller asks, the spacing keeps some page area, or the layout would turn
    // every case inside out.
    const Spacing s =
        ClampSpacing({gutterWidth_, marginLeft_, marginRight_, marginTop_, marginBottom_}, width_, height_);
    gutterWidth_ = s.gutter;
    marginLeft_ = s.left;
    marginRight_ = s.right;
    marginTop_ = s.top;
    marginBottom_ = s.bottom;
    RefreshMargins();
}

float PageRenderer::CaseZoom() const
{
    return static_cast<float>(page_->scale());
}

WCase* PageRenderer::FindCase(const QUuid& id) const
{
    for (WCase* c : cases_)
        if (c->id == id)
            return c;
    return nullptr;
}

void PageRenderer::UpdateRect()
{
    if (!GrowsSideways())
        left_ = -width_ / 2;
    // Page units have y up with the top edge at 0, so a 650 by 800 page is the rect (-325, -800,
    // 650, 800). The item's transform flips it to run downwards in the scene.
    page_->setRect(QRectF(left_, -height_, width_, height_));
    // Taken after the item's flip, scale and position, so the scene rect follows the case zoom.
    scene_->setSceneRect(page_->sceneBoundingRect());
}

void PageRenderer::Hydrate(std::shared_ptr<PageData> p, bool keepOldReference)
{
    if (!p)
        return;
    // Undo and redo skip this test because they do not bind the given record, and the primary
    // renderer skips it because it edits the original. The graph is tested as well as the record,
    // since two records can share one graph.
    if (!keepOldReference && !primary_ && (HeldByOther(p.get(), this) || HeldByOther(p->graph.get(), this))) {
        // Another renderer edits this page live; laying it out here would move its corners.
        std::shared_ptr<PageData> copy;
        if (Result r = PageCopy::Copy(*p, copy); !r) {
            Log::Error(QStringLiteral("Page renderer: the page is open elsewhere and could not be copied: %1")
                           .arg(r.detail));
            return;
        }
        p = copy;
    }
    ClearCases();
    // Must come before SetGraph: ClearHandles walks graph_, which is still the old graph here.
    ClearHandles();
    if (!keepOldReference)
        Bind(p);
    // Follows Bind, because it also writes the graph into whichever record is bound by then.
    SetGraph(p->graph);
    width_ = p->width;
    height_ = p->height;
    // Spacing that would leave no page area would turn every case inside out.
    const Spacing spacing = ClampSpacing({p->gutterWidth, p->marginLeft, p->marginRight, p->marginTop, p->marginBottom},
                                         width_, height_);
    // Assigned directly rather than through the setters, which would each lay the page out with
    // half-loaded values.
    gutterWidth_ = spacing.gutter;
    marginBottom_ = spacing.bottom;
    marginLeft_ = spacing.left;
    marginRight_ = spacing.right;
    marginTop_ = spacing.top;
    // Places the graph's corners before the views are created on its nodes.
    RefreshMargins();
    SetPageColor(p->pageColor ? p->pageColor->GetColor() : QColor(Qt::white));
    if (p->frames)
        for (const auto& f : *p->frames) {
            if (!f)
                continue;
            // A frame whose id is not in the graph still gets a view, with a null node.
            WCase* view = AddCase(graph_ ? graph_->FindCaseById(f->nodeId) : nullptr);
            view->Hydrate(*f);
        }
    UpdateRect();
    if (zoomHook_)
        zoomHook_(1);
    OnRedraw.Raise();
    // Undo and redo: the bound record (the project's page) holds the reloaded state from now
    // on, so whatever reads the record next sees what the screen shows.
    if (keepOldReference)
        GetPageData();
}

std::shared_ptr<PageRenderer::PageData> PageRenderer::GetPageData()
{
    // With nothing bound, a new record is created and bound, so the caller gets a record in either
    // case.
    if (!data_) {
        auto fresh = std::make_shared<PageData>();
        fresh->pageNumber = 0;
        Bind(fresh);
    }
    // Writes into the bound record itself, so whoever shares that pointer sees the new state
    // without a further call.
    data_->gutterWidth = gutterWidth_;
    data_->height = height_;
    data_->width = width_;
    data_->pageColor = std::make_shared<Serialization::ColorData>(pageColor_);
    std::vector<std::shared_ptr<FrameData>> frames = GetFrameDatas();
    data_->frames = std::move(frames);
    data_->graph = graph_;
    data_->marginLeft = marginLeft_;
    data_->marginRight = marginRight_;
    data_->marginTop = marginTop_;
    data_->marginBottom = marginBottom_;
    return data_;
}

std::vector<std::shared_ptr<PageRenderer::FrameData>> PageRenderer::GetFrameDatas() const
{
    // Frames come out in the order of cases_, which is the order the views were added, not the
    // reading order.
    std::vector<std::shared_ptr<FrameData>> frames;
    frames.reserve(cases_.size());
    for (WCase* c : cases_)
        frames.push_back(c->GetFrameData());
    return frames;
}

void PageRenderer::SaveData()
{
    std::shared_ptr<PageData> page = GetPageData();
    if (thumbnailHook)
        thumbnailHook(page);
}

bool PageRenderer::LoadData(const QString& folder, const QUuid& id)
{
    auto page = std::make_shared<PageData>();
    const QString path = QDir(folder).filePath(id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo"));
    // Loads into a fresh record, so a failed read leaves the shown page as it was.
    if (Result r = Serialization::SerialisationManager::LoadBinary(path, *page); !r)
        return false;
    Hydrate(page, false);
    return true;
}

WCase* PageRenderer::AddCase(Graph::CaseNode* node)
{
    WCase* view = CaseFactory::GetWCase();
    view->setParentItem(page_);
    view->setScale(1);
    view->SetRenderer(this);
    // The lambda holds a raw view pointer. RemoveCase and ClearCases reset the subscription before
    // returning the view, otherwise a later redraw would still reach a view that is back in the
    // factory.
    view->redrawSubscription = OnRedraw.Subscribe([view] { view->Redraw(); });
    view->setVisible(true);
    // One entry per view matters because ClearCases returns a view once for each entry.
    if (std::find(cases_.begin(), cases_.end(), view) == cases_.end())
        cases_.push_back(view);
    // Runs last, when the view already has its parent, renderer and redraw subscription.
    view->Init(node);
    return view;
}

void PageRenderer::AddCase(WCase* wcase)
{
    // Only registers the view; parent, renderer and subscription are left to the caller.
    if (wcase && std::find(cases_.begin(), cases_.end(), wcase) == cases_.end())
        cases_.push_back(wcase);
}

void PageRenderer::RemoveCase(WCase* wCase)
{
    if (!wCase)
        return;
    if (data_ && data_->frames) {
        auto& frames = *data_->frames;
        // Drops the stored frame at once, so the record does not list the removed panel until the
        // next GetPageData.
        auto found = std::find_if(frames.begin(), frames.end(),
                                  [&](const std::shared_ptr<FrameData>& f) { return f && f->nodeId == wCase->id; });
        if (found != frames.end())
            frames.erase(found);
    }
    cases_.erase(std::remove(cases_.begin(), cases_.end(), wCase), cases_.end());
    wCase->redrawSubscription.Reset();
    wCase->SetRenderer(nullptr);
    CaseFactory::ReturnCase(wCase);
}

void PageRenderer::ClearCases()
{
    // Unlike RemoveCase, this leaves the record's frames alone. Hydrate relies on that: it clears
    // the views first and reads the frames afterwards, possibly from the record already bound.
    for (auto it = cases_.rbegin(); it != cases_.rend(); ++it) {
        (*it)->redrawSubscription.Reset();
        (*it)->SetRenderer(nullptr);
        CaseFactory::ReturnCase(*it);
    }
    cases_.clear();
}

QSizeF PageRenderer::Frame(WCase* c, float scale, QPointF extraOffset)
{
    page_->setScale(scale);
    // The case's centre, carried into scene units by the page item's own transform.
    const QPointF centre = page_->transform().map(c->pos()) * scale;
    // Moves the page so the case's centre lands on the scene origin, plus the offset. A centre at
    // (100, -200) with scale 2 maps to (100, 200), then (200, 400), so the page goes to (-200,
    // -400).
    page_->setPos(-centre + extraOffset);
    return QSizeF(c->Rect().width() * scale, c->Rect().height() * scale);
}

QSizeF PageRenderer::DisplaySpecificCaseFullScreen(const QUuid& caseId)
{
    const float s0 = CaseZoom();
    // Hides all the cases, not just the others; the target is shown again below, and
    // ClearCaseFilter brings the rest back.
    for (WCase* c : cases_)
        c->SetOpacity(0);
    WCase* target = FindCase(caseId);
    // An empty rect is refused too, because its sides are divisors below.
    if (!target || target->Rect().isEmpty()) {
        Log::Error(QStringLiteral("There is a mismatch between ordered id lists and frame lists !"));
        if (loadingOverlay)
            loadingOverlay(false);
        return {};
    }
    // The smaller ratio fits the whole case into the page: on a 650 by 800 page a 325 by 200 case
    // gives min(2, 4) = 2.
    const float k = std::min(width_ / float(target->Rect().width()), height_ / float(target->Rect().height()));
    target->SetOpacity(1);
    return Frame(target, k * s0, {});
}

QSizeF PageRenderer::DisplayCaseFullScreen(WCase* c)
{
    if (!c || c->Rect().isEmpty()) {
        Log::Error(QStringLiteral("There is a mismatch between ordered id lists and frame lists !"));
        if (loadingOverlay)
            loadingOverlay(false);
        return {};
    }
    const float k = std::min(width_ / float(c->Rect().width()), height_ / float(c->Rect().height()));
    // Offset by (0, H/2) in page units, as the export frames it.
    return Frame(c, k, QPointF(0, -0.5 * height_));
}

void PageRenderer::ClearCaseFilter()
{
    for (WCase* c : cases_)
        c->SetOpacity(1);
}

std::optional<PanelAnimation> PageRenderer::AnimationTimeline(std::optional<QSizeF> frame)
{
    std::vector<QUuid> order;
    if (graph_) {
        Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance();
        const auto project = pm ? pm->ActiveProject() : nullptr;
        // Without an open project the order falls back to left to right. ApplyAnimationFrame has
        // to choose the same way, since it matches opacities to cases by index.
        order = (!project || project->isReadingLeftToRigth) ? graph_->GetOrderedCase() : graph_->GetRightOrderedCase();
    }
    const PanelAnimation::Pose origin{page_->scale(), page_->pos()};
    std::vector<PanelAnimation::Pose> poses;
    for (const QUuid& id : order) {
        WCase* c = FindCase(id);
        if (!c || c->Rect().isEmpty()) {
            Log::Error(QStringLiteral("There is a mismatch between ordered id lists and frame lists !"));
            if (loadingOverlay)
                loadingOverlay(false);
            // One case without a usable view gives up the whole timeline, whereas a page without a
            // graph yields a timeline with no poses.
            return std::nullopt;
        }
        // Only computes the pose; the page item does not move until ApplyAnimationFrame.
        poses.push_back(PanelAnimation::FrameCase(frame.value_or(QSizeF(width_, height_)), c->Rect().size(),
                                                  page_->transform().map(c->pos()), origin.scale));
    }
    return PanelAnimation(origin, std::move(poses));
}

void PageRenderer::ApplyAnimationFrame(const PanelAnimation& timeline, const PanelAnimation::Frame& frame)
{
    page_->setScale(frame.pose.scale);
    page_->setPos(frame.pose.position);
    std::vector<QUuid> order;
    // Resets all the cases first, so one that is missing from the order stays hidden while the
    // animation plays.
    for (WCase* c : cases_)
        c->SetOpacity(frame.done ? 1.f : 0.f);
    if (frame.done || !graph_)
        return;
    Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    order = (!project || project->isReadingLeftToRigth) ? graph_->GetOrderedCase() : graph_->GetRightOrderedCase();
    // The order is read anew for this frame and may differ in length from the one the timeline was
    // built on; the shorter length bounds the indexes.
    const std::size_t n = std::min(order.size(), frame.opacity.size());
    for (std::size_t i = 0; i < n && int(i) < timeline.Count(); ++i)
        if (WCase* c = FindCase(order[i]))
            c->SetOpacity(frame.opacity[i]);
}

Task PageRenderer::Animate(std::function<void()> started, std::function<void()> ended)
{
    // Two runs would both move the same page item, so the older one is cancelled before the new
    // one starts.
    animationScope_.CancelAll();
    return animationScope_.Start(PlayAnimation(std::move(started), std::move(ended)));
}

// The callbacks are taken by value so they live in the coroutine's own frame across the waits.
Task PageRenderer::PlayAnimation(std::function<void()> started, std::function<void()> ended)
{
    // The page the caller has just built is laid out by the end of this frame.
    co_await NextFrame();
    std::optional<PanelAnimation> timeline = AnimationTimeline();
    if (!timeline)
        co_return;
    if (started)
        started();
    if (loadingProgress)
        loadingProgress(0);
    float progress = 0;
    double t = 0;
    for (PanelAnimation::Frame f = timeline->At(t); !f.done; f = timeline->At(t)) {
        ApplyAnimationFrame(*timeline, f);
        // Reports progress only when it changes; the initial 0 has already been sent above.
        if (f.progress != progress && loadingProgress)
            loadingProgress(f.progress);
        progress = f.progress;
        co_await NextFrame();
        // Read after the wait, so the time added belongs to the frame about to be drawn.
        t += FrameClock::Main().DeltaTime();
    }
    if (ended)
        ended();
    ApplyAnimationFrame(*timeline, timeline->At(timeline->Length()));
}

Vertice* PageRenderer::MarginCorner(int index)
{
    // Comparing through the weak pointer detects a destroyed graph: lock() then gives null, which
    // differs from the current graph, and new corners are made instead of using ones that died
    // with their owner. graph_ must not be null here, which RefreshMargins checks first.
    if (cornersGraph_.lock() != graph_) {
        for (Vertice*& v : corners_)
            v = graph_->New<Vertice>();
        cornersGraph_ = graph_;
    }
    return corners_[index];
}

void PageRenderer::RefreshMargins()
{
    // The layout centres the page on x = 0, a sideways strip too.
    left_ = -width_ / 2;
    // A root without children has nothing to lay out, but left_ has already been recentred.
    if (!graph_ || !graph_->root || graph_->root->children.empty())
        return;
    GraphNode* root = graph_->root;
    const float a = -static_cast<float>(gutterWidth_) / 2;
    const float W = width_;
    const float H = height_;
    const float mL = static_cast<float>(marginLeft_);
    const float mR = static_cast<float>(marginRight_);
    const float mT = static_cast<float>(marginTop_);
    const float mB = static_cast<float>(marginBottom_);
    // Each edge of the usable area lies (m - g/2)/2 inside the page edge; the views take
    // another g/4 off each side, so with no margins the outer panels touch the page edges.
    Vertice* tl = MarginCorner(0);
    Vertice* tr = MarginCorner(1);
    Vertice* bl = MarginCorner(2);
    // With W = 650, H = 800, gutter 10, side margins 20 and top and bottom margins 30, a is -5.
    // The left and right corners lie at x = -317.5 and 317.5, the top at y = -12.5 and the bottom
    // at y = -787.5.
    tl->SetPosition(QVector3D(-(W - (a + mL)) / 2, -(a + mT) / 2, 0));
    tr->SetPosition(QVector3D((W - (a + mR)) / 2, -(a + mT) / 2, 0));
    bl->SetPosition(QVector3D(-(W - (a + mL)) / 2, -(H - (a + mB) / 2), 0));

    // An Update runs only if its Init call answers true. The opposite corner is fetched from the
    // root again for each step, so a later step works with what the earlier ones left.
    if (root->InitRightRatios(0, 1, HandleType::VERTICAL))
        root->UpdateLeft(tl, root->GetBottomRight(), HandleType::VERTICAL, true);
    if (root->InitLeftRatios(0, 1, HandleType::VERTICAL))
        root->UpdateRight(bl, root->GetTopRight(), HandleType::VERTICAL, true);
    if (root->InitRightRatios(0, 1, HandleType::HORIZONTAL))
        root->UpdateLeft(tl, root->GetBottomRight(), HandleType::HORIZONTAL, true);
    if (root->InitLeftRatios(0, 1, HandleType::HORIZONTAL))
        root->UpdateRight(tr, root->GetBottomLeft(), HandleType::HORIZONTAL, true);
    // The redraw request reaches the editor; a renderer laying out a copy off screen (the export
    // rig) redraws only its own bars, so an export never touches the page being edited.
    if (primary_)
        Handle::DispatchRedraw();
    else
        handles_->RedrawAll();
}

void PageRenderer::HandleRedraw()
{
    // With no subscriber the rest is skipped too, so an endless page keeps its size.
    if (OnRedraw.SubscriberCount() == 0)
        return;
    DrawLabel(0);
    if (endless_ && graph_ && graph_->root && !graph_->root->children.empty()) {
        GraphNode* root = graph_->root;
        const float a = -static_cast<float>(gutterWidth_) / 2;
        // The page ends past its last case by the same inset that RefreshMargins leaves
        // there, so laying the page out again keeps its size. A sideways strip keeps its left
        // edge where its cases start and grows to the right; the next layout (a reload, a
        // margin change) centres it again.
        if (!GrowsSideways()) {
            // The inverse of the bottom corner in RefreshMargins: a bottom at y = -787.5 with
            // gutter 10 and bottom margin 30 gives 787.5 + (-5 + 30) / 2 = 800 again.
            height_ = -root->GetBottomLeft()->Position().y() + (a + marginBottom_) / 2;
        } else {
            // Corners at x = -317.5 and 317.5 give an inner width of 635. With gutter 10 and side
            // margins 20 the insets add 7.5 each, so the width is 650 and the left edge -325.
            const float inner = root->GetTopRight()->Position().x() - root->GetTopLeft()->Position().x();
            width_ = inner + (a + marginLeft_) / 2 + (a + marginRight_) / 2;
            left_ = root->GetTopLeft()->Position().x() - (a + marginLeft_) / 2;
        }
    }
    // Leaves left_ as computed above for a sideways strip and recentres it for other pages.
    UpdateRect();
    // A redraw (a divider drag, a colour change) keeps the editor's zoom; only a load resets it.
    OnRedraw.Raise();
}

void PageRenderer::DrawLabel(int i)
{
    if (graph_ && graph_->root)
        graph_->root->DrawLabel(i, 0);
}

void PageRenderer::RedrawHandles()
{
    if (!graph_ || !graph_->root)
        return;
    // The graph draws its bars from the factory's supplier first; RedrawAll then covers the ones
    // just handed out.
    graph_->root->DrawHandles(handles_->Supplier());
    handles_->RedrawAll();
}

void PageRenderer::ClearHandles()
{
    // The nodes are told to clear their handles before the factory takes the bars back. The
    // factory call runs without a graph as well.
    if (graph_ && graph_->root)
        graph_->root->ClearHandles();
    handles_->ReturnAll();
}

} // namespace VEXO::Editor::Disposition
