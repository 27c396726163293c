#include "layout/editor/EditorView.h"

#include "layout/editor/PageRenderer.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QScrollBar>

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
}

void EditorView::ShowRenderer(PageRenderer* renderer)
{
    renderer_ = renderer;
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
    setTransform(QTransform::fromScale(z, z));
    RefreshSceneRect();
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

void EditorView::RefreshSceneRect()
{
    if (!renderer_)
        return;
    const QRectF page = renderer_->PageItem()->sceneBoundingRect();
    setSceneRect(page.adjusted(-kPageMargin, -kPageMargin, kPageMargin, kPageMargin));
}

} // namespace VEXO::Editor::Disposition
