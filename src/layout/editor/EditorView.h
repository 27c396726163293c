#pragma once

#include "core/Event.h"

#include <QGraphicsView>

namespace VEXO::Editor::Disposition {

class PageRenderer;

// The page editor's screen: one graphics view over the renderer's scene. The editor zoom is
// this view's transform; the page keeps a margin of the editor's background around it.
class EditorView : public QGraphicsView {
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent = nullptr);

    void ShowRenderer(PageRenderer* renderer);
    void SetZoom(float z);
    // Shows the top of the page (a page opens scrolled to its top).
    void ScrollToTop();
    float ZoomValue() const { return zoom_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void RefreshSceneRect();

    PageRenderer* renderer_ = nullptr;
    Subscription redrawSubscription_;
    float zoom_ = 1;
};

} // namespace VEXO::Editor::Disposition
