#pragma once

#include "core/Event.h"

#include <QPointF>

#include <functional>
#include <map>

namespace VEXO::UI {

// The offsets of an underline inside its tab: lower-left and upper-right corners relative to
// the tab's bottom-left and bottom-right (x right, y up), as an anchored bar is laid out.
struct UnderlineOffsets {
    QPointF lowerLeft;
    QPointF upperRight;
    bool operator==(const UnderlineOffsets&) const = default;
};

// Moves every tab underline of the application, on the frame clock. A newer move of the same
// underline takes over from where the older one left it; every move ends exactly on its
// target.
class UnderlineAnimator {
public:
    using Apply = std::function<void(const UnderlineOffsets&)>;
    static constexpr double Duration = 0.2;

    static UnderlineAnimator& Shared();

    // `bar` names the underline; `apply` places it (called at once, then every frame).
    void Animate(const void* bar, UnderlineOffsets from, UnderlineOffsets to, Apply apply, double duration = Duration);
    // Stops the underline's move where it is (its owner is going).
    void Cancel(const void* bar);
    bool IsAnimating(const void* bar) const { return moves_.count(bar) > 0; }
    std::size_t ActiveCount() const { return moves_.size(); }

private:
    struct Move {
        UnderlineOffsets from, to;
        Apply apply;
        double duration = Duration;
        double t = 0.0;
    };
    void OnFrame(double delta);
    static UnderlineOffsets At(const Move& move);

    std::map<const void*, Move> moves_;
    Subscription frame_;
};

} // namespace VEXO::UI
