#pragma once

#include "core/Task.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>

namespace VEXO::Editor::Disposition {

class EditorView;
class PageRenderer;
class WCase;

// The editor's zoom onto one case and back to the whole page. The page item takes the case
// zoom as its scale and is moved so the case's centre sits on the scene origin; the view keeps
// its own centre, which goes from where the page was scrolled to that origin, so all three
// change together over Duration seconds with a smooth step.
class CaseTransition {
public:
    static constexpr double Duration = 0.2;
    // Share of the viewport the case fills (full layout; the phone's is PhoneFill).
    static constexpr double Fill = 0.85;
    static constexpr double PhoneFill = 0.92;

    // Everything the transition moves, in scene units.
    struct Framing {
        double scale = 1;
        QPointF position;
        QPointF centre; // the scene point at the viewport's centre
    };

    // The framing of a case whose rectangle is `caseSize` and whose centre is `caseCentre`
    // (scene units at scale 1, position 0), in a viewport of `viewport` scene units.
    static Framing OntoCase(QSizeF caseSize, QPointF caseCentre, QSizeF viewport, double fill);
    // Between a and b at s (0..1); every part moves linearly, so the case glides on screen.
    static Framing Between(const Framing& a, const Framing& b, double s);

    // The frame-stepped transition of the primary renderer shown in `view`: onto `target`, or
    // back to the page (scale 1) at the normalised scroll `pageScroll` (1 = top) when it is
    // null. The target's place is read at the first step only, so a view pooled meanwhile is
    // never touched. The first step runs at once.
    static Task TransitionToCase(PageRenderer* renderer, QPointer<EditorView> view, WCase* target, float pageScroll,
                                 double fill);

    // Puts the page and the view at a framing at once.
    static void Apply(PageRenderer* renderer, EditorView* view, const Framing& f);
};

} // namespace VEXO::Editor::Disposition
