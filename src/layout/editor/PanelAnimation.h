#pragma once

#include <QPointF>
#include <QSizeF>

#include <vector>

namespace VEXO::Editor::Disposition {

// The panel animation the video export films, as a plain timeline: the cases of a page in
// reading order, each framed to fill the page. The first case is framed at once and fades in;
// each later one glides in over Transition seconds while it fades in over its first half;
// every case is then held Hold seconds. Cases already shown stay visible.
//
// Given a time it answers the page's pose, every case's opacity and the progress, so the
// editor plays it on the frame clock and an export can step it frame by frame on its own clock.
class PanelAnimation {
public:
    static constexpr double Transition = 1.0;
    static constexpr double Hold = 4.0;

    // The page item's scale and position (scene units).
    struct Pose {
        double scale = 1;
        QPointF position;
        bool operator==(const Pose&) const = default;
    };

    struct Frame {
        Pose pose;
        std::vector<float> opacity; // per case, in reading order
        float progress = 0;         // i / n once case i has arrived
        int current = -1;           // the case moving in or held; -1 once done
        bool done = false;          // past the last hold: the pose is the origin again
    };

    // The pose that fills a page of `pageSize` with a case of `caseSize` whose centre is
    // `caseCentre` (scene units at scale 1) when the page stands at `originScale`.
    static Pose FrameCase(QSizeF pageSize, QSizeF caseSize, QPointF caseCentre, double originScale);

    PanelAnimation() = default;
    PanelAnimation(Pose origin, std::vector<Pose> cases);

    int Count() const { return int(cases_.size()); }
    const Pose& Origin() const { return origin_; }
    const std::vector<Pose>& Cases() const { return cases_; }
    // The whole animation's length in seconds.
    double Length() const;
    Frame At(double t) const;

private:
    Pose origin_;
    std::vector<Pose> cases_;
};

} // namespace VEXO::Editor::Disposition
