/*
 * Answers where the page stands and what is visible at a given time, keeping no state between
 * calls. FrameCase computes the pose for one case, the constructor takes such poses in order, and
 * At cuts time into equal slots of Transition plus Hold, one per case, before returning to the
 * origin.
 */
#include "layout/editor/PanelAnimation.h"

#include "ui/Easing.h"

#include <algorithm>
#include <cmath>

namespace VEXO::Editor::Disposition {

PanelAnimation::Pose PanelAnimation::FrameCase(QSizeF pageSize, QSizeF caseSize, QPointF caseCentre,
                                               double originScale)
{
    Pose p;
    p.scale = originScale;
    if (caseSize.width() <= 0 || caseSize.height() <= 0)
        return p;
    // The smaller ratio keeps the whole case in view: a 1000 by 1500 page and a 500 by 500 case
    // give min(2, 3) = 2. At originScale 1, a case centre of (100, -50) then yields position
    // (-200, 100), which brings that centre to zero.
    const double k = std::min(pageSize.width() / caseSize.width(), pageSize.height() / caseSize.height());
    p.scale = k * originScale;
    p.position = -caseCentre * p.scale;
    return p;
}

PanelAnimation::PanelAnimation(Pose origin, std::vector<Pose> cases) : origin_(origin), cases_(std::move(cases)) {}

double PanelAnimation::Length() const
{
    return double(cases_.size()) * (Transition + Hold);
}

PanelAnimation::Frame PanelAnimation::At(double t) const
{
    Frame f;
    const int n = Count();
    f.opacity.assign(std::size_t(n), 0.f);
    if (n == 0) {
        f.pose = origin_;
        f.done = true;
        return f;
    }
    t = std::max(0.0, t);
    const double slot = Transition + Hold;
    // Slots last 5 seconds, so t = 7 falls in case 1 with 2 seconds gone, past its glide and into
    // the hold.
    const int i = int(std::floor(t / slot));
    if (i >= n) {
        std::fill(f.opacity.begin(), f.opacity.end(), 1.f);
        f.pose = origin_;
        // Stays at the last hold's value, so 4 cases end at 0.75, not 1.
        f.progress = float(n - 1) / float(n);
        f.done = true;
        return f;
    }
    const double local = t - i * slot;
    for (int j = 0; j < i; ++j)
        f.opacity[std::size_t(j)] = 1.f;
    f.current = i;
    if (local < Transition) {
        f.opacity[std::size_t(i)] = float(UI::SmoothStep(0, 1, 2 * local / Transition));
        if (i == 0) {
            f.pose = cases_.front();
        } else {
            const Pose& from = cases_[std::size_t(i - 1)];
            const Pose& to = cases_[std::size_t(i)];
            const double s = UI::SmoothStep(0, 1, local / Transition);
            f.pose = {UI::Lerp(from.scale, to.scale, s), UI::Lerp(from.position, to.position, s)};
        }
        // Until the new case arrives, progress still counts the one being left.
        f.progress = i == 0 ? 0.f : float(i - 1) / float(n);
    } else {
        f.opacity[std::size_t(i)] = 1.f;
        f.pose = cases_[std::size_t(i)];
        f.progress = float(i) / float(n);
    }
    return f;
}

} // namespace VEXO::Editor::Disposition
