#pragma once

#include "drawing/ToolPreview.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>

namespace VEXO::Drawings {

// Where the brush preview draws, worked out without a screen: the nib outline centred on the
// pointer at the canvas zoom, and the fill preview laid over the picture.
class BrushPreviewLayout {
public:
    // Picture point (bottom-up pixels, y upwards) to viewport point.
    using PictureToViewport = std::function<QPointF(QPointF picturePoint)>;

    struct Outline {
        ToolPreview::Outline shape = ToolPreview::Outline::None;
        QRectF rect; // viewport pixels
    };

    // The outline shown for the preview's state with the pointer at `pointer` (viewport pixels),
    // or none when no outline shows or the pointer is away.
    static std::optional<Outline> OutlineAt(const ToolPreview& preview, std::optional<QPointF> pointer, double zoom);
    // The viewport rectangle a picture of `pictureSize` covers: from its top-left corner
    // (0, height) to its bottom-right corner (width, 0).
    static QRectF PictureRect(const PictureToViewport& map, QSize pictureSize);
    // The fill preview's rectangle, or none while it is hidden or empty.
    static std::optional<QRectF> ZoneRect(const ToolPreview& preview, const PictureToViewport& map);
};

} // namespace VEXO::Drawings
