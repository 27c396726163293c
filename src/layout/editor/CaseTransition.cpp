/*
 * Moves the page item and the view together, from where they stand to a case's framing or back to
 * the whole page. Both ends are worked out before the first wait; after that each frame applies a
 * blend of the two. The renderer is used after every wait, so it has to outlive the task, while a
 * view that goes away midway is skipped.
 */
#include "layout/editor/CaseTransition.h"

#include "core/FrameClock.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "ui/Easing.h"

#include <QGraphicsRectItem>

#include <algorithm>

namespace VEXO::Editor::Disposition {

CaseTransition::Framing CaseTransition::OntoCase(QSizeF caseSize, QPointF caseCentre, QSizeF viewport, double fill)
{
    Framing f;
    if (caseSize.width() <= 0 || caseSize.height() <= 0)
        return f;
    // The tighter side decides: a 200 x 100 case in a 650 x 800 viewport at fill 0.85 gets
    // min(2.76, 6.8) = 2.76.
    f.scale = std::min(viewport.width() * fill / caseSize.width(), viewport.height() * fill / caseSize.height());
    f.position = -caseCentre * f.scale;
    f.centre = QPointF(0, 0);
    return f;
}

CaseTransition::Framing CaseTransition::Between(const Framing& a, const Framing& b, double s)
{
    return {UI::Lerp(a.scale, b.scale, s), UI::Lerp(a.position, b.position, s), UI::Lerp(a.centre, b.centre, s)};
}

void CaseTransition::Apply(PageRenderer* renderer, EditorView* view, const Framing& f)
{
    renderer->PageItem()->setScale(f.scale);
    renderer->PageItem()->setPos(f.position);
    if (view)
        view->CentreCaseFraming(f.centre);
}

Task CaseTransition::TransitionToCase(PageRenderer* renderer, QPointer<EditorView> view, WCase* target,
                                      float pageScroll, double fill)
{
    QGraphicsRectItem* page = renderer->PageItem();
    Framing start{page->scale(), page->pos(), view ? view->VisibleCentre() : QPointF()};
    Framing end;
    if (target) {
        // The case's centre at scale 1: the page item's flip carries it into scene units.
        const QPointF centre = page->transform().map(target->pos());
        const QSizeF viewport = view ? view->ViewportSceneSize() : QSizeF(renderer->Width(), renderer->Height());
        end = OntoCase(target->Rect().size(), centre, viewport, fill);
    } else {
        end.centre = view ? view->PageCentreAt(pageScroll) : QPointF();
    }
    // Has to come before the loop, since CentreCaseFraming moves the scene rectangle only while
    // framing is on.
    if (view)
        view->SetCaseFraming(true);
    double t = 0;
    while (t < Duration) {
        Apply(renderer, view, Between(start, end, UI::SmoothStep(0, 1, t / Duration)));
        co_await NextFrame();
        t += FrameClock::Main().DeltaTime();
    }
    // The loop leaves at the first t past the end without applying it, so the exact end framing is
    // set here.
    Apply(renderer, view, end);
    // The scroll comes after framing is off: a framed view has no scroll range to place it in.
    if (!target && view) {
        view->SetCaseFraming(false);
        view->ScrollTo(pageScroll);
    }
}

} // namespace VEXO::Editor::Disposition
