/*
 * Keeps one move per bar, keyed by its address, and steps them all from one shared frame
 * subscription. Animate places the bar at once and subscribes if needed; OnFrame advances or
 * finishes the moves and drops the subscription when none are left.
 */
#include "ui/UnderlineAnimator.h"

#include "core/FrameClock.h"
#include "ui/Easing.h"

#include <vector>

namespace VEXO::UI {

UnderlineAnimator& UnderlineAnimator::Shared()
{
    static UnderlineAnimator animator;
    return animator;
}

UnderlineOffsets UnderlineAnimator::At(const Move& move)
{
    const double w = SmoothStep(0.0, 1.0, move.t / move.duration);
    return {Lerp(move.from.lowerLeft, move.to.lowerLeft, w), Lerp(move.from.upperRight, move.to.upperRight, w)};
}

void UnderlineAnimator::Animate(const void* bar, UnderlineOffsets from, UnderlineOffsets to, Apply apply, double duration)
{
    Move move{from, to, std::move(apply), duration, 0.0};
    move.apply(At(move));
    move.t += FrameClock::Main().DeltaTime();
    moves_[bar] = std::move(move);
    if (!frame_.Active())
        frame_ = FrameClock::Main().OnFrame.Subscribe([this](double delta) { OnFrame(delta); });
}

void UnderlineAnimator::Cancel(const void* bar)
{
    moves_.erase(bar);
}

void UnderlineAnimator::OnFrame(double delta)
{
    // The keys are copied first because an apply callback may start or cancel moves and so change
    // the map; each key is looked up again before use.
    std::vector<const void*> bars;
    for (const auto& [bar, move] : moves_)
        bars.push_back(bar);
    for (const void* bar : bars) {
        auto it = moves_.find(bar);
        if (it == moves_.end())
            continue;
        Move& move = it->second;
        if (move.t >= move.duration) {
            // Copied out because the erase destroys the move; erasing before the call lets apply
            // start a new move for this bar.
            const Apply apply = move.apply;
            const UnderlineOffsets target = move.to;
            moves_.erase(it);
            apply(target);
            continue;
        }
        move.apply(At(move));
        move.t += delta;
    }
    if (moves_.empty())
        frame_.Reset();
}

} // namespace VEXO::UI
