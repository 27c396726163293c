#pragma once

#include "drawing/DrawProperties.h"

#include <QColor>
#include <QPixmap>

namespace VEXO::Drawings {

// The drawing editor's flat icons, painted at run time so they stay sharp at any canvas scale.
class ToolIcon {
public:
    enum Kind { Pen, Bevel, Eraser, Spray, Wand, Bucket, Dropper, Confirm, Abort, Fold, Unfold, Palette };

    // The icon of a tool's button; Pen for DrawTool::None.
    static Kind ForTool(DrawProperties::DrawTool tool);
    // A square icon of `size` canvas pixels drawn in `color` on a transparent ground.
    static QPixmap Paint(Kind kind, QColor color, int size = 24);
};

} // namespace VEXO::Drawings
