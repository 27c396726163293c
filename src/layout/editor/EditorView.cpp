/*
 * Shows the renderer's scene and keeps the scene rectangle that scrolling and centring depend on.
 * Redraws, zoom changes, case framing and resizing while framed all end in RefreshSceneRect, which
 * picks either the page with its margin or a viewport-sized rectangle around caseCentre_. Scroll
 * positions are handled as a share of the range, so they can be put back after the zoom changes
 * that range.
 */
#include "layout/editor/EditorView.h"

#include "layout/editor/CaseSelector.h"
#include "layout/editor/PageRenderer.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace VEXO::Editor::Disposition {

namespace {
constexpr qreal kPageMargin = 40; // scene units of background around the page
}

EditorView::EditorView(QWidget* parent) : QGraphicsView(parent)
{
    setObjectName(QStringLiteral("PageEditorView"));
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(QColor(0xE4, 0xE6, 0xEB));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    // A blocker may already be held when the view is built, so its state is read once before later
    // changes are followed.
    SetScrollEnabled(!Utilities::CaseSelector::Blockers().IsHeld());
    blockerSubscription_ = Utilities::CaseSelector::Blockers().OnChanged.Subscribe([this](bool held) { SetScrollEnabled(!held); });
}

void EditorView::SetScrollEnabled(bool on)
{
    scrollEnabled_ = on;
    horizontalScrollBar()->setEnabled(on);
    verticalScrollBar()->setEnabled(on);
}


void EditorView::ShowRenderer(PageRenderer* renderer)
{
    renderer_ = renderer;
    // Dropped first, also for a null renderer, so the previous renderer's redraws no longer reach
    // this view.
    redrawSubscription_.Reset();
    if (!renderer) {
        setScene(nullptr);
        return;
    }
    setScene(renderer->Scene());
    redrawSubscription_ = renderer->OnRedraw.Subscribe([this] { RefreshSceneRect(); });
    RefreshSceneRect();
}

void EditorView::SetZoom(float z)
{
    zoom_ = z;
    // The scroll is kept across the change, as a share of the page.
    const float scroll = GetCurrentScroll();
    setTransform(QTransform::fromScale(z, z));
    RefreshSceneRect();
    // A framed case has no page scroll to put back; the refresh above has already fitted its
    // rectangle to the new zoom.
    if (!caseFraming_)
        ScrollTo(scroll);
}

void EditorView::mousePressEvent(QMouseEvent* event)
{
    QGraphicsView::mousePressEvent(event);
    // Every press on the page is a tap the selection reads: the view keeps the pointer until
    // the release, so the touch service sees the release too.
    event->accept();
}

void EditorView::ScrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

float EditorView::GetCurrentScroll() const
{
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() <= bar->minimum())
        return 1;
    // The bar's value grows downwards, so the share is turned over: value 100 in a range of 0 to
    // 400 gives 0.75, and ScrollTo(0.75) leads back to 100.
    return 1.f - float(bar->value() - bar->minimum()) / float(bar->maximum() - bar->minimum());
}

void EditorView::ScrollTo(float target)
{
    target = std::clamp(target, 0.f, 1.f);
    QScrollBar* v = verticalScrollBar();
    v->setValue(v->minimum() + qRound((1.f - target) * float(v->maximum() - v->minimum())));
    QScrollBar* h = horizontalScrollBar();
    h->setValue(h->minimum() + (h->maximum() - h->minimum()) / 2);
}

QSizeF EditorView::ViewportSceneSize() const
{
    const QSize px = viewport()->size();
    // At zoom 2 a viewport of 1300 x 800 pixels covers 650 x 400 scene units.
    return QSizeF(px.width() / qreal(zoom_), px.height() / qreal(zoom_));
}

QPointF EditorView::VisibleCentre() const
{
    if (caseFraming_)
        return caseCentre_;
    return mapToScene(viewport()->rect().center());
}

QPointF EditorView::PageCentreAt(float scroll) const
{
    const QRectF r = PageSceneRect();
    const QSizeF v = ViewportSceneSize();
    // A page that fits is aligned to the top, so the centre lies half a viewport below the top
    // edge.
    QPointF c(r.center().x(), r.top() + v.height() / 2);
    // With 880 units of page in a 480 unit viewport, 400 are left to scroll: scroll 1 puts the
    // centre at top + 240, scroll 0 at top + 640.
    if (r.height() > v.height())
        c.setY(r.top() + (1.0 - std::clamp(scroll, 0.f, 1.f)) * (r.height() - v.height()) + v.height() / 2);
    return c;
}

void EditorView::SetCaseFraming(bool on)
{
    if (caseFraming_ == on)
        return;
    caseFraming_ = on;
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
    // Read after the bars are hidden, as that can resize the viewport. Framing then starts from
    // the point now in the middle, not from a centre left by an earlier zoom.
    if (on)
        caseCentre_ = mapToScene(viewport()->rect().center());
    RefreshSceneRect();
}

void EditorView::CentreCaseFraming(QPointF centre)
{
    caseCentre_ = centre;
    // Outside case framing the point is only stored, and turning framing on replaces it.
    if (caseFraming_)
        RefreshSceneRect();
}

void EditorView::wheelEvent(QWheelEvent* event)
{
    // A zoomed case stays where it is; a blocker (text mode, handle mode) keeps the page still.
    if (caseFraming_ || !scrollEnabled_) {
        // Accepting the event keeps the wheel from being passed on to a parent widget.
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void EditorView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The framed rectangle has the viewport's size and must follow it; the page's rectangle does
    // not depend on it.
    if (caseFraming_)
        RefreshSceneRect();
}

QRectF EditorView::PageSceneRect() const
{
    if (!renderer_)
        return {};
    // The page at scale 1 and no offset, whatever the case zoom does to the page item now.
    QRectF page = renderer_->PageItem()->rect();
    // Applies the page item's vertical flip by hand: a rectangle from y 0 to 800 becomes -800 to
    // 0.
    page = QTransform::fromScale(1, -1).mapRect(page);
    return page.adjusted(-kPageMargin, -kPageMargin, kPageMargin, kPageMargin);
}

void EditorView::RefreshSceneRect()
{
    if (!renderer_)
        return;
    if (caseFraming_) {
        const QSizeF v = ViewportSceneSize();
        setSceneRect(QRectF(caseCentre_ - QPointF(v.width() / 2, v.height() / 2), v));
        return;
    }
    setSceneRect(PageSceneRect());
}

} // namespace VEXO::Editor::Disposition
