/*
 * Works out rectangles and holds no state: the nib outline takes a size in picture pixels, scales
 * it by the zoom and centres it on the pointer, while the fill picture is placed by mapping two of
 * its corners.
 */
#include "drawing/panels/BrushPreviewLayout.h"

namespace VEXO::Drawings {

using Shape = ToolPreview::Outline;

std::optional<BrushPreviewLayout::Outline> BrushPreviewLayout::OutlineAt(const ToolPreview& preview,
                                                                         std::optional<QPointF> pointer, double zoom)
{
    if (!pointer)
        return std::nullopt;
    QSizeF size;
    switch (preview.ShownOutline()) {
    case Shape::None: return std::nullopt;
    case Shape::Sphere: size = preview.SphereSize(); break;
    case Shape::Rect: size = preview.RectSize(); break;
    case Shape::Texture: size = preview.TexturePreview().size(); break;
    }
    size *= zoom;
    // Catches a zero nib size, a stamp picture not yet made and a zero zoom.
    if (size.isEmpty())
        return std::nullopt;
    // A 40 by 40 nib at zoom 0.5 with the pointer at (100, 100) gives 20 by 20 from (90, 90).
    return Outline{preview.ShownOutline(), QRectF(*pointer - QPointF(size.width(), size.height()) / 2.0, size)};
}

QRectF BrushPreviewLayout::PictureRect(const PictureToViewport& map, QSize pictureSize)
{
    if (!map)
        return {};
    const QPointF topLeft = map(QPointF(0, pictureSize.height()));
    const QPointF bottomRight = map(QPointF(pictureSize.width(), 0));
    // Normalised so width and height stay positive even if the map flips an axis.
    return QRectF(topLeft, bottomRight).normalized();
}

std::optional<QRectF> BrushPreviewLayout::ZoneRect(const ToolPreview& preview, const PictureToViewport& map)
{
    if (!preview.ZonePreviewOn() || preview.ZonePreview().isNull() || !map)
        return std::nullopt;
    return PictureRect(map, preview.ZonePreview().size());
}

} // namespace VEXO::Drawings
