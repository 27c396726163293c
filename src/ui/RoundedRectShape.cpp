/*
 * Computes how strongly a point is covered by a rounded rectangle. Coverage first rejects points
 * outside the filled part, then turns the signed distance from Distance into a soft outer edge
 * and, with a border, a second limit that empties the middle.
 */
#include "ui/RoundedRectShape.h"

#include <algorithm>
#include <cmath>

namespace VEXO::UI {

double RoundedRectShape::Distance(double x, double y) const
{
    // Capped at half the shorter side: radius 30 on 100 by 40 becomes 20.
    const double r = std::clamp(radius, 0.0, std::min(width, height) / 2.0);
    const double qx = std::abs(x - width / 2.0) - (width / 2.0 - r);
    const double qy = std::abs(y - height / 2.0) - (height / 2.0 - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

bool RoundedRectShape::InFill(double x, double y) const
{
    const double amount = std::clamp(fillAmount, 0.0, 1.0);
    if (amount >= 1.0)
        return true;
    if (amount <= 0.0 || width <= 0.0 || height <= 0.0)
        return false;
    switch (fillDirection) {
    case FillDirection::LeftToRight: return x / width <= amount;
    case FillDirection::RightToLeft: return (width - x) / width <= amount;
    case FillDirection::TopToBottom: return y / height <= amount;
    case FillDirection::BottomToTop: return (height - y) / height <= amount;
    case FillDirection::Radial: {
        // Clockwise from twelve o'clock.
        double angle = std::atan2(x - width / 2.0, -(y - height / 2.0));
        if (angle < 0.0)
            angle += 2.0 * M_PI;
        return angle / (2.0 * M_PI) <= amount;
    }
    }
    return true;
}

double RoundedRectShape::Coverage(double x, double y) const
{
    if (!InFill(x, y))
        return 0.0;
    const double f = std::max(falloff, 1.0);
    const double d = Distance(x, y);
    // With falloff 1, a point on the outline (d = 0) gets 0.5 and one half a pixel inside gets 1.
    double alpha = std::clamp((0.5 - d) / f, 0.0, 1.0);
    // With border 2 and falloff 1 this limit drops from 1 at d = -1.5 to 0 at d = -2.5.
    if (borderWidth > 0.0)
        alpha = std::min(alpha, std::clamp((d + borderWidth + 0.5) / f, 0.0, 1.0));
    return alpha;
}

} // namespace VEXO::UI
