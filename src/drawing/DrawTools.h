#pragma once

#include "drawing/Color.h"
#include "drawing/DrawProperties.h"

#include <QImage>
#include <QRect>
#include <QVector2D>

#include <functional>
#include <vector>

namespace VEXO::Drawings {

// Stateless raster operations on pictures held in memory (QImage, Format_ARGB32, straight
// alpha). Pixels are counted from the bottom row: pixel (x, y) is index x + y * width, y = 0 the
// bottom row. Positions and sizes are floating pixel coordinates with the origin at the
// bottom-left corner of pixel (0, 0), y up. A null picture is "not readable".
//
// Shapes and stamps work only on the block their box covers, clipped to the picture: the block
// starts at the truncated clip origin, but the shape is measured from the unrounded origin.
// Operations that change a block return it (bottom-up pixel coordinates, empty when nothing was
// written), so a view can repaint only that rectangle.
class DrawTools {
public:
    using DrawType = DrawProperties::DrawType;
    enum class ImageFilterMode { Nearest = 0, Biliner = 1, Average = 2 };
    // Fill preview report: picture size, then the popped seeds on the border of the region and
    // those inside it, in the order they were found.
    using PreviewCallBack = std::function<void(QVector2D dimension, const std::vector<QVector2D>& border,
                                               const std::vector<QVector2D>& core)>;

    // Raster primitives.
    static void ApplyColor(const Color& baseColor, const Color& applyColor, Color& result, DrawType type);
    static void ApplyColor(const Color& baseColor, const Color& applyColor, QRgb& result, DrawType type);
    static bool QuadIntersect(QVector2D pos1, QVector2D dim1, QVector2D pos2, QVector2D dim2, QVector2D& posInt,
                              QVector2D& dimInt);
    static bool CheckTextures(const QImage& source, const QImage& target);

    static QRect ApplyTexture(QImage& targetTexture, const QImage& applyTex, QVector2D center, DrawType type,
                              float scale);
    static QRect ApplyTexture(QImage& targetTexture, const QImage& sourceTexture, const QImage& applyTex,
                              QVector2D center, DrawType type, float scale);
    static bool ApplyTextureDumb(QImage& targetTexture, const QImage& applyTex, DrawType type);
    static QRect ApplyTexturePartial(QImage& targetTexture, const QImage& sourceTexture, QVector2D partialDimension,
                                     QVector2D partialCenter, DrawType type);

    static QRect DrawSphere(QImage& targetTexture, float radius, QVector2D center, const Color& sphereColor,
                            DrawType type, float falloff, bool antiAliased);
    static QRect DrawSphere(QImage& targetTexture, const QImage& sourceTexture, float radius, QVector2D center,
                            const Color& sphereColor, DrawType type, float falloff, bool antiAliased);
    // Covers the pixels strictly within half the size of the centre; on an axis where that takes
    // no pixel (sizes near or below one pixel) the pixel nearest the centre is taken, so a dab of
    // any size leaves a mark.
    static QRect DrawRectangle(QImage& targetTexture, QVector2D rectDimension, QVector2D center,
                               const Color& sphereColor, DrawType type, float falloff);
    static QRect DrawRectangle(QImage& targetTexture, const QImage& sourceTexture, QVector2D rectDimension,
                               QVector2D center, const Color& sphereColor, DrawType type, float falloff);
    static QRect DrawLine(QImage& targetTexture, QVector2D begin, QVector2D end, const Color& lineColor, float width,
                          DrawType type, float falloff);
    static QRect DrawLineRect(QImage& targetTexture, QVector2D begin, QVector2D end, QVector2D rectDimension,
                              const Color& lineColor, DrawType type, bool antiAliased);

    // A downscaled copy (never larger than the source); a scale of 1 or more copies. Null for a
    // null source or a scale of 0 or less.
    static QImage ResizeTexture(const QImage& pSource, ImageFilterMode pFilterMode, float pScale);

    // Fills, colour selection and masks.
    //
    // The fills select the region 4-connected to `selected` whose colour lies within the
    // tolerance of the seed's colour. A seed that does not match fills nothing; a seed outside
    // the picture (beyond its closed edges) fills nothing; a seed on the right or top edge takes
    // the last column or row. Each pixel is filled at most once, so the fill always completes.
    // Both pictures must have one size. Returns the bounding box of the filled pixels.
    static QRect PaintBucket(QImage& targetTexture, const QImage& mainTexture, QVector2D selected, float threshold,
                             const Color& applyColor, DrawType type, const PreviewCallBack& previewCallBack = {});
    // Makes targetTexture a mask: opaque white everywhere, clear over the region.
    static QRect MagicWandEraser(QImage& targetTexture, const QImage& mainTexture, QVector2D selected,
                                 float threshold, const PreviewCallBack& previewCallBack = {});
    static bool MatchSelectionErase(const Color& col, const Color& colorRef, float threshold);
    static bool MatchSelectionColored(const Color& col, const Color& colorRef, const Color& colorApplied,
                                      float threshold);
    // threshold >= |target - value|, counted so that a tolerance of k/255 takes byte steps up to k.
    static bool Check(float value, float target, float threshold);

    // Carries the mask's alpha into the target: pixels where the mask is fully opaque are kept
    // exactly; elsewhere alpha becomes min(mask, pixel) and the colour is pulled towards white
    // in proportion, so removed pixels become transparent white.
    static bool ApplyMaskTransparency(QImage& targetTexture, const QImage& mask);
    static QRect ApplyMaskTransparencyPartial(QImage& targetTexture, const QImage& mask, QVector2D rectDimension,
                                              QVector2D center);
    // Paints `color` where the mask is fully opaque.
    static bool ApplyMaskColored(QImage& targetTexture, const QImage& mask, const Color& color);
    // Outline picture of a stamp: `border` on its edge pixels, `core` inside, transparent pixels
    // of the stamp made transparent (their rgb kept).
    static bool HighlightTexture(QImage& targetTexture, const QImage& sourceTexture, const Color& border,
                                 const Color& core);
};

} // namespace VEXO::Drawings
