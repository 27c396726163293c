#pragma once

namespace VEXO::UI {

// The coverage of a rounded rectangle, in pixels with y down: optionally only its border,
// with a soft inner edge (falloff) and, as a filled shape, only a part of it (fill amount
// along a direction). Plain geometry, so it is tested without drawing.
class RoundedRectShape {
public:
    enum class FillDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop, Radial };

    double width = 0.0;
    double height = 0.0;
    double radius = 0.0;
    double borderWidth = 0.0; // 0: the whole shape is drawn, else a ring this wide
    double falloff = 1.0;     // pixels over which the edge fades in
    double fillAmount = 1.0;  // 0..1
    FillDirection fillDirection = FillDirection::LeftToRight;

    // Signed distance to the outline: negative inside.
    double Distance(double x, double y) const;
    // Coverage 0..1 of the point (a pixel centre is at x + 0.5, y + 0.5).
    double Coverage(double x, double y) const;
    bool InFill(double x, double y) const;
};

} // namespace VEXO::UI
