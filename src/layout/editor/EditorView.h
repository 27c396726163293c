#pragma once

#include "core/Event.h"

#include <QGraphicsView>

namespace VEXO::Editor::Disposition {

class PageRenderer;

// The page editor's screen: one graphics view over the renderer's scene. The editor zoom is
// this view's transform; the page keeps a margin of the editor's background around it.
//
// While a case is zoomed onto (case framing) the view does not scroll: its scene rectangle is
// exactly the viewport, centred on a point the case transition moves.
class EditorView : public QGraphicsView {
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent = nullptr);

    void ShowRenderer(PageRenderer* renderer);
    void SetZoom(float z);
    // Shows the top of the page (a page opens scrolled to its top).
    void ScrollToTop();
    float ZoomValue() const { return zoom_; }
    // Off while a blocker holds the page (a drag then draws or drags instead of scrolling).
    void SetScrollEnabled(bool on);
    bool ScrollEnabled() const { return scrollEnabled_; }

    // The vertical scroll, normalised: 1 at the top of the page, 0 at its bottom (1 when the
    // page fits). ScrollTo puts it there, horizontally centred.
    float GetCurrentScroll() const;
    void ScrollTo(float target);
    // The viewport's size in scene units (the editor zoom taken off).
    QSizeF ViewportSceneSize() const;
    // The scene point at the viewport's centre.
    QPointF VisibleCentre() const;
    // Where the viewport's centre lies, scrolled to `scroll`, once the page is back at scale 1.
    QPointF PageCentreAt(float scroll) const;

    void SetCaseFraming(bool on);
    bool CaseFraming() const { return caseFraming_; }
    void CentreCaseFraming(QPointF centre);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshSceneRect();
    QRectF PageSceneRect() const;

    PageRenderer* renderer_ = nullptr;
    Subscription redrawSubscription_;
    float zoom_ = 1;
    bool scrollEnabled_ = true;
    Subscription blockerSubscription_;
    bool caseFraming_ = false;
    QPointF caseCentre_;
};

} // namespace VEXO::Editor::Disposition
