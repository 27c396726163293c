#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "core/records/PageData.h"
#include "layout/editor/PanelAnimation.h"

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsRectItem;
class QGraphicsScene;

namespace VEXO::Editor::Graph {
class CaseNode;
class PageGraph;
} // namespace VEXO::Editor::Graph
namespace VEXO::Editor::Disposition {
class Vertice;
}

namespace VEXO::Editor::Disposition {

class HandleFactory;
class PageObject;
class WCase;

// The on-screen form of one page: binds a PageData, lays its split graph out inside the page
// with the page's margins and gutter, keeps one case view per stored panel and writes the
// live state back. It owns its own scene and item tree, so the editor shows it in a view and
// the export renders another instance off screen; it never reaches into either.
//
// Items: the scene holds the page item; case views and divider bars are its children. Page
// units (x centred, y up, top edge at 0, bottom edge at -height) turn into the scene's y-down
// coordinates only in the page item's transform; the page item's scale is the case zoom.
class PageRenderer {
public:
    using PageData = Serialization::PageData;
    using FrameData = Serialization::FrameData;
    using PageGraph = Graph::PageGraph;
    // Called with the zoom the editor goes back to after a page load or redraw.
    using ZoomHook = std::function<void(float)>;

    PageRenderer();
    ~PageRenderer();
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    QGraphicsScene* Scene() const { return scene_; }
    // The shown page as a focusable object (the focus falls back to it).
    PageObject* Page() const { return pageObject_.get(); }
    QGraphicsRectItem* PageItem() const { return page_; }
    HandleFactory* Handles() const { return handles_.get(); }

    void SetZoomHook(ZoomHook hook) { zoomHook_ = std::move(hook); }
    // The endless page of the infinite-scroll format; its size follows its cases. It grows in
    // its root's direction: downwards from its top edge (VERTICAL) or to the right from its
    // left edge (HORIZONTAL). Set by the owner before Hydrate.
    void SetEndless(bool endless);
    bool IsEndless() const { return endless_; }
    bool GrowsSideways() const;
    // Hides the loading overlay when a framing fails; set by the owner.
    std::function<void(bool)> loadingOverlay;
    // The loading overlay's progress while the panel animation plays; set by the owner.
    std::function<void(float)> loadingProgress;
    // Renders the thumbnail of the written-back page (the export's job); set by the owner.
    std::function<void(std::shared_ptr<PageData>)> thumbnailHook;

    std::shared_ptr<PageData> Data() const { return data_; }
    // The live split graph: the bound record's, or a reloaded snapshot's after undo.
    std::shared_ptr<PageGraph> GetGraph() const { return graph_; }
    void SetGraph(std::shared_ptr<PageGraph> graph);

    float Width() const { return width_; }
    void SetWidth(float w);
    float Height() const { return height_; }
    void SetHeight(float h);
    int GutterWidth() const { return gutterWidth_; }
    void SetGutterWidth(int w);
    QColor PageColor() const { return pageColor_; }
    void SetPageColor(const QColor& c);
    int MarginLeft() const { return marginLeft_; }
    int MarginRight() const { return marginRight_; }
    int MarginTop() const { return marginTop_; }
    int MarginBottom() const { return marginBottom_; }
    void SetMarginLeft(int m);
    void SetMarginRight(int m);
    void SetMarginTop(int m);
    void SetMarginBottom(int m);
    // The page item's scale (the case zoom).
    float CaseZoom() const;

    const std::vector<WCase*>& Cases() const { return cases_; }
    WCase* FindCase(const QUuid& id) const;

    // One subscription per case view.
    Event<> OnRedraw;

    // The renderer that edits the project's pages live (the editor's). It always binds the
    // record it is given; any other renderer asked for a page that the primary one has bound
    // works on a copy, so it never moves the live page's corners.
    void SetPrimary(bool primary);
    bool IsPrimary() const { return primary_; }

    // Gutter and margins as a page file may hold them, brought back to what lays out: none
    // negative, the gutter at most half the page's shorter side, and margins leaving at least
    // PageGraph::MinCaseSize of page area each way (shrunk in proportion when they would not).
    struct Spacing {
        int gutter, left, right, top, bottom;
    };
    static Spacing ClampSpacing(Spacing s, float width, float height);

    // Builds the page. With keepOldReference (undo and redo) the bound record stays bound and
    // takes the reloaded state at once. Spacing read from the record is clamped.
    void Hydrate(std::shared_ptr<PageData> p, bool keepOldReference);
    std::shared_ptr<PageData> GetPageData();
    std::vector<std::shared_ptr<FrameData>> GetFrameDatas() const;
    void SaveData();
    // Reads the page file id".vexo" of the given folder and hydrates it.
    bool LoadData(const QString& folder, const QUuid& id);

    WCase* AddCase(Graph::CaseNode* node);
    void AddCase(WCase* wcase);
    void RemoveCase(WCase* wCase);
    void ClearCases();

    // Case framing for the export: the page item is scaled and moved so the case fills the
    // page's size with its centre on the scene origin. Answers the framed case's size in
    // scene pixels, (0, 0) when no view has the id (logged).
    QSizeF DisplaySpecificCaseFullScreen(const QUuid& caseId);
    // The same framing without hiding the other cases, lowered by half the page height.
    QSizeF DisplayCaseFullScreen(WCase* c);
    void ClearCaseFilter();

    // The panel animation of the bound page from the page's present pose, cases in the open
    // project's reading order. Nothing (logged, overlay hidden) when a case of that order has
    // no view. Cases fill the page's size, or `frame` (scene units) when given: the video frames
    // each case in its 1920 x 1080 picture.
    std::optional<PanelAnimation> AnimationTimeline(std::optional<QSizeF> frame = std::nullopt);
    // Puts the page and its cases where the timeline has them.
    void ApplyAnimationFrame(const PanelAnimation& timeline, const PanelAnimation::Frame& frame);
    // Plays the panel animation on the frame clock (PlayAnimation); a newer run stops the older.
    // `started` runs once the first case is about to show, `ended` once the last hold is over,
    // before the page goes back to its pose; neither runs when the page does not match its
    // reading order.
    Task Animate(std::function<void()> started, std::function<void()> ended);

    void RefreshMargins();
    void HandleRedraw();
    void DrawLabel(int i);
    // Lays one divider bar on every split line (handle mode).
    void RedrawHandles();
    void ClearHandles();

private:
    Task PlayAnimation(std::function<void()> started, std::function<void()> ended);
    void Bind(std::shared_ptr<PageData> p);
    QSizeF Frame(WCase* c, float scale, QPointF extraOffset);
    void UpdateRect();
    // Clamps the gutter and margins (ClampSpacing), then lays the page out again.
    void ApplySpacing();
    Vertice* MarginCorner(int index);

    QGraphicsScene* scene_;
    QGraphicsRectItem* page_;
    std::unique_ptr<HandleFactory> handles_;
    std::unique_ptr<PageObject> pageObject_;
    std::shared_ptr<PageData> data_;
    std::shared_ptr<PageGraph> graph_;
    std::vector<WCase*> cases_;
    int gutterWidth_ = 10;
    QColor pageColor_ = Qt::white;
    float width_ = 650;
    float height_ = 800;
    int marginLeft_ = 0;
    int marginRight_ = 0;
    int marginTop_ = 0;
    int marginBottom_ = 0;
    bool endless_ = false;
    // The page rectangle's left edge: -width/2, except on a strip growing sideways, whose left
    // edge stays where its cases start.
    float left_ = -325;
    bool primary_ = false;
    ZoomHook zoomHook_;
    // Work corners of the margin layout, made once per graph (the graph owns them).
    std::weak_ptr<PageGraph> cornersGraph_;
    Vertice* corners_[3] = {nullptr, nullptr, nullptr};
    // Last member: its tasks go before anything they touch.
    TaskScope animationScope_;
};

} // namespace VEXO::Editor::Disposition
