#pragma once

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace VEXO::UI {

inline double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// 3u^2 - 2u^3 of u = (x - from) / (to - from), u clamped to 0..1.
inline double SmoothStep(double from, double to, double x)
{
    if (to == from)
        return x >= to ? 1.0 : 0.0;
    const double u = Clamp01((x - from) / (to - from));
    return u * u * (3.0 - 2.0 * u);
}

// Ease-out cubic: fast start, gentle landing; 0 -> 0 and 1 -> 1.
inline double EaseOut(double x)
{
    const double u = 1.0 - Clamp01(x);
    return 1.0 - u * u * u;
}

inline double Lerp(double a, double b, double w) { return a + (b - a) * w; }
inline QPointF Lerp(const QPointF& a, const QPointF& b, double w) { return a + (b - a) * w; }

} // namespace VEXO::UI
