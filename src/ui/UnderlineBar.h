#pragma once

#include "ui/UnderlineAnimator.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace VEXO::UI {

// Lays a tab's underline out from its offsets. The inactive offsets pull the underline in by a
// fixed amount from each side, which on a tab wider than twice that leaves a short stub that
// reads as a marker: an underline at rest on the inactive offsets, or pulled in past its own
// width, is hidden. On the way between the two it shows, so the active one still grows.
class UnderlineBar {
public:
    // The underline's rectangle in its tab (y down, bottom-anchored); never of negative size.
    static QRect Geometry(const UnderlineOffsets& offsets, QSize tab);
    static bool Visible(const UnderlineOffsets& offsets, const UnderlineOffsets& inactive, QSize tab);
    // Places `bar` and shows it only when `Visible` and `shown` (e.g. its tab is enabled).
    static void Place(QWidget* bar, QSize tab, const UnderlineOffsets& offsets, const UnderlineOffsets& inactive,
                      bool shown = true);
};

} // namespace VEXO::UI
