/*
 * Paints shapes, stamps, fills and masks into QImage pixels, keeping no state between calls. A
 * typical operation checks its pictures, brings the target to ARGB32 with Normalize and the other
 * inputs with Shared, then cuts the shape's box to the picture with Clip. It then walks the
 * resulting block row by row, mixes each pixel through Blend, which ends in ApplyColor, and
 * returns the block as the rectangle to repaint. The fills hand their region search to SpanFill
 * instead, and the whole-picture operations skip Clip and return a success flag. The checks and
 * the conversion must come before row pointers are taken, because converting replaces the pixel
 * buffer.
 */
#include "drawing/DrawTools.h"

#include "core/Log.h"
#include "core/TexturePixels.h"
#include "drawing/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace VEXO::Drawings {

namespace {

using DrawType = DrawTools::DrawType;

bool Readable(const QImage& picture)
{
    return !picture.isNull();
}

// The picture in the shared format, converting into `holder` only when it is not.
const QImage& Shared(const QImage& picture, QImage& holder)
{
    if (picture.format() == QImage::Format_ARGB32)
        return picture;
    // The result refers to `holder` after a conversion, so `holder` must live as long as the
    // reference is used; callers declare it in the same scope as the loop that reads the pixels.
    holder = picture.convertToFormat(QImage::Format_ARGB32);
    return holder;
}

// Assigns a new image to `picture` when the format differs, so row pointers taken earlier would
// dangle. The caller's own picture changes format for good.
void Normalize(QImage& picture)
{
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
}

// The block a shape's box covers: pixels [x0, x0 + w) x [y0, y0 + h), measured from the
// unrounded clip origin (ox, oy).
struct Block {
    int x0 = 0;
    int y0 = 0;
    int w = 0;
    int h = 0;
    float ox = 0.f;
    float oy = 0.f;
    QRect Rect() const { return QRect(x0, y0, w, h); }
};

// Intersects the box with the picture and turns the result into whole pixels. Yields nothing when
// no pixel is left, so callers that get a Block may assume w and h are at least 1 and that every
// index lies inside the picture.
std::optional<Block> Clip(QVector2D origin, QVector2D size, int width, int height)
{
    QVector2D posInt, dimInt;
    if (!DrawTools::QuadIntersect(origin, size, QVector2D(0.f, 0.f), QVector2D(float(width), float(height)), posInt,
                                  dimInt))
        return std::nullopt;
    Block b;
    // The fraction is kept here while x0 and y0 drop it. For a box starting at x = 2.7 the first
    // column is 2, yet local coordinate 0 stands for 2.7, so shapes subtract ox and not x0.
    b.ox = posInt.x();
    b.oy = posInt.y();
    b.x0 = int(std::trunc(posInt.x()));
    b.y0 = int(std::trunc(posInt.y()));
    // Never past the picture, whatever the rounding of the box.
    b.w = std::min(int(std::trunc(dimInt.x())), width - b.x0);
    b.h = std::min(int(std::trunc(dimInt.y())), height - b.y0);
    // QuadIntersect accepts boxes that merely touch. A box starting at x = 10 on a picture 10 wide
    // gives a width of 0 and is dropped here.
    if (b.w <= 0 || b.h <= 0 || b.x0 < 0 || b.y0 < 0)
        return std::nullopt;
    return b;
}

// Goes from bytes to float and back for one pixel. `apply.a` carries the strength, which is why
// the shapes below multiply their falloff into alpha and leave rgb alone.
QRgb Blend(QRgb base, const Color& apply, DrawType type)
{
    QRgb out;
    DrawTools::ApplyColor(Color::FromRgba(base), apply, out, type);
    return out;
}

// c = colour + (pixel - colour) * k on all four channels: the soft rim fading to the pixel.
Color Towards(const Color& colour, QRgb pixel, float k)
{
    const Color p = Color::FromRgba(pixel);
    return {colour.r + (p.r - colour.r) * k, colour.g + (p.g - colour.g) * k, colour.b + (p.b - colour.b) * k,
            colour.a + (p.a - colour.a) * k};
}

// Walks a block: each target pixel starts from the source pixel (the target itself in the
// target-only forms) and `shade(i, j, pixel, out)` may replace it. Local coordinates are the
// block's own (the block's unrounded origin at 0).
template <class Shade>
void ForBlock(QImage& target, const QImage& source, const Block& b, Shade shade)
{
    // Two QImage objects can share one buffer until one is written. Comparing the buffers as well
    // as the addresses lets both cases read through the writable row, which still holds the old
    // pixels at that moment.
    const bool inPlace = &target == &source || target.constBits() == source.constBits();
    for (int j = 0; j < b.h; ++j) {
        QRgb* out = TexturePixels::Row(target, b.y0 + j) + b.x0;
        const QRgb* in = inPlace ? out : TexturePixels::Row(source, b.y0 + j) + b.x0;
        for (int i = 0; i < b.w; ++i) {
            // Starting from the source pixel means that, with a separate source, pixels of the
            // block which the shape leaves alone are still copied from source to target. In place
            // they are written back unchanged.
            QRgb value = in[i];
            shade(float(i), float(j), in[i], value);
            out[i] = value;
        }
    }
}

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// The z part of the cross product: positive when `v` points to the left of `edge` with y up.
// DrawLineRect uses the sign to tell which side of an edge a pixel is on.
float Cross(QVector2D edge, QVector2D v)
{
    return edge.x() * v.y() - edge.y() * v.x();
}

// Foot of the perpendicular from `p` on the endless line through `a` and `b`, not on the segment;
// callers must test the ends themselves. When both points coincide there is no direction to divide
// by, and `a` is returned.
QVector2D Project(QVector2D p, QVector2D a, QVector2D b)
{
    const QVector2D d = b - a;
    const float len2 = QVector2D::dotProduct(d, d);
    if (len2 == 0.f)
        return a;
    return a + d * (QVector2D::dotProduct(p - a, d) / len2);
}

// A zero vector stays zero instead of dividing by zero, so a line whose ends coincide gets no
// direction and its projections stay on the starting point.
QVector2D Unit(QVector2D v)
{
    const float len = v.length();
    return len == 0.f ? QVector2D() : v / len;
}

QRect DrawSphereFrom(QImage& target, const QImage& source, float radius, QVector2D center, const Color& colour,
                     DrawType type, float falloff, bool antiAliased)
{
    // The box is one pixel larger than the diameter, and Clip may cut it on any side. The centre
    // is therefore recomputed relative to the clipped origin below instead of being taken as
    // `radius`.
    const auto b = Clip(center - QVector2D(radius, radius), QVector2D(2 * radius + 1, 2 * radius + 1), target.width(),
                        target.height());
    if (!b)
        return {};
    // Unclipped, this equals the radius. A sphere of radius 5 centred at x = 2 is clipped to start
    // at 0, so cx becomes 2 and the circle keeps its place.
    const float cx = center.x() - b->ox;
    const float cy = center.y() - b->oy;
    const float r = radius;
    const float f = falloff;
    ForBlock(target, source, *b, [&](float i, float j, QRgb pixel, QRgb& out) {
        const float d = Length(i - cx, j - cy);
        if (d < r) {
            // Full strength up to (1 - f) * r, then a linear drop to 0 at the rim. With r = 10 and
            // f = 0.5, a pixel at distance 7.5 gets 2.5 / 5 = 0.5. With f = 0 the first branch
            // takes all pixels inside the radius, so the division by r * f is not reached.
            const float u = d < (1.f - f) * r ? 1.f : (r - d) / (r * f);
            out = Blend(pixel, {colour.r, colour.g, colour.b, colour.a * u}, type);
        } else if (antiAliased && d - r <= 1.f) {
            // The rim is one pixel wide outside the radius: at d - r = 0.25 the applied colour is
            // a quarter of the way to the existing pixel.
            out = Blend(pixel, Towards(colour, pixel, Color::Clamp01(d - r)), type);
        }
    });
    return b->Rect();
}

// Indexes i in [0, n) with |i - c| < half; when none, the one of the block nearest c.
std::pair<int, int> CoveredRange(int n, float c, float half)
{
    // Floor and ceil give a range that may be slightly too wide; the two loops then trim the ends
    // that fail the strict test. With n = 3, c = 1.5 and half = 1.5, index 0 is exactly 1.5 away
    // and is dropped, leaving 1 and 2.
    int lo = std::max(0, int(std::floor(c - half)));
    int hi = std::min(n - 1, int(std::ceil(c + half)));
    while (lo <= hi && !(std::abs(float(lo) - c) < half))
        ++lo;
    while (hi >= lo && !(std::abs(float(hi) - c) < half))
        --hi;
    // No index passed. A one-pixel dab has n = 1, c = 0.5 and half = 0.5: index 0 lies exactly on
    // the limit, fails, and is then chosen as the nearest.
    if (lo > hi) {
        // lo > hi stands for an empty range, so a loop or comparison over it selects nothing; it
        // also keeps std::clamp from getting an upper bound below its lower one.
        if (n <= 0)
            return {1, 0};
        const int nearest = std::clamp(int(std::floor(c + 0.5f)), 0, n - 1);
        return {nearest, nearest};
    }
    return {lo, hi};
}

QRect DrawRectangleFrom(QImage& target, const QImage& source, QVector2D dim, QVector2D center, const Color& colour,
                        DrawType type, float falloff)
{
    const auto b = Clip(center - dim / 2.f, dim, target.width(), target.height());
    if (!b)
        return {};
    const float cx = center.x() - b->ox;
    const float cy = center.y() - b->oy;
    const float W = dim.x(), H = dim.y();
    // The ranges are found once per axis, so the pixel loop needs just four comparisons and the
    // nearest-pixel rule applies to each axis separately.
    const auto [ilo, ihi] = CoveredRange(b->w, cx, W / 2.f);
    const auto [jlo, jhi] = CoveredRange(b->h, cy, H / 2.f);
    const float f = falloff;
    ForBlock(target, source, *b, [&](float i, float j, QRgb pixel, QRgb& out) {
        if (i < float(ilo) || i > float(ihi) || j < float(jlo) || j > float(jhi))
            return;
        // Distance from the centre as a share of the half size, taking the larger of the two axes:
        // 0 at the centre, 1 on the edge. Lines of equal strength are therefore rectangles, not
        // circles.
        const float t = std::max(W > 0.f ? 2.f * std::abs(i - cx) / W : 0.f, H > 0.f ? 2.f * std::abs(j - cy) / H : 0.f);
        // For a 10 by 10 rectangle with f = 0.5, a pixel 4 away from the centre has t = 0.8 and
        // gets 0.2 / 0.5 = 0.4. A pixel with t of 1 or more is here only because CoveredRange
        // picked it as nearest, and it gets full strength so that a tiny dab stays visible.
        const float u = t < 1.f - f ? 1.f : (t < 1.f ? (1.f - t) / f : 1.f);
        out = Blend(pixel, {colour.r, colour.g, colour.b, colour.a * u}, type);
    });
    return b->Rect();
}

// Shared by both ApplyTexture forms. Reads the pixel below from `source`, blends the stamp over it
// and writes to `target`; the callers have already made target and source ARGB32 and equal in
// size. The stamp lands on whole pixels, since the origin is truncated and not resampled.
QRect ApplyTextureFrom(QImage& target, const QImage& source, const QImage& stampIn, QVector2D center, DrawType type,
                       float scale)
{
    QImage resized;
    const QImage* stamp = &stampIn;
    // ResizeTexture only shrinks: a scale above 1 yields a plain copy, and a scale of 0 or less
    // yields a null picture, which the check below turns into a warning and an empty result.
    if (scale != 1.f && Readable(stampIn)) {
        resized = DrawTools::ResizeTexture(stampIn, DrawTools::ImageFilterMode::Biliner, scale);
        stamp = &resized;
    }
    if (!Readable(target) || !Readable(*stamp)) {
        Log::Warning(QStringLiteral("texture non readable"));
        return {};
    }
    QImage holder;
    const QImage& s = Shared(*stamp, holder);
    const QVector2D size(float(s.width()), float(s.height()));
    const QVector2D origin = center - size / 2.f;
    auto b = Clip(origin, size, target.width(), target.height());
    if (!b)
        return {};
    // Columns and rows of the stamp cut off by the left and bottom edges. A stamp 8 wide centred
    // at x = 1 starts at -3, so sx0 is 3 and stamp columns 3 to 7 land on picture columns 0 to 4.
    const int sx0 = int(std::trunc(b->ox - origin.x()));
    const int sy0 = int(std::trunc(b->oy - origin.y()));
    // The stamp's block must lie inside the stamp too (a stamp larger than the picture).
    b->w = std::min(b->w, s.width() - sx0);
    b->h = std::min(b->h, s.height() - sy0);
    if (sx0 < 0 || sy0 < 0 || b->w <= 0 || b->h <= 0)
        return {};
    for (int j = 0; j < b->h; ++j) {
        // The target row first: writing may detach it from a shared copy.
        QRgb* out = TexturePixels::Row(target, b->y0 + j) + b->x0;
        const QRgb* in = &source == &target ? out : TexturePixels::Row(source, b->y0 + j) + b->x0;
        const QRgb* st = TexturePixels::Row(s, sy0 + j) + sx0;
        for (int i = 0; i < b->w; ++i)
            out[i] = Blend(in[i], Color::FromRgba(st[i]), type);
    }
    return b->Rect();
}

} // namespace

// The one place where the drawing modes are defined; Blend and the QRgb overload both end here.
void DrawTools::ApplyColor(const Color& base, const Color& apply, Color& result, DrawType type)
{
    switch (type) {
    case DrawType::Erase:
        // Only alpha drops, in proportion to the applied alpha: 0.8 erased with 0.5 leaves 0.4.
        // The colour survives under the transparency.
        result = {base.r, base.g, base.b, base.a * (1.f - apply.a)};
        break;
    case DrawType::Replace:
        result = apply;
        break;
    // Colour moves towards the applied one by its alpha, but alpha takes the larger of the two and
    // does not add up. Painting with 0.5 over 0.3 gives 0.5, and repeated strokes at 0.5 stay at
    // 0.5 while their colour keeps approaching the applied one.
    case DrawType::Interpolate: {
        const float k = Color::Clamp01(apply.a);
        result = {base.r + (apply.r - base.r) * k, base.g + (apply.g - base.g) * k, base.b + (apply.b - base.b) * k,
                  std::max(base.a, apply.a)};
        break;
    }
    case DrawType::None:
    default:
        result = base;
        break;
    }
}

void DrawTools::ApplyColor(const Color& base, const Color& apply, QRgb& result, DrawType type)
{
    Color c;
    ApplyColor(base, apply, c, type);
    result = c.ToRgba();
}

// Intersects two boxes given by origin and size. Returns false with both outputs zeroed when they
// are apart. Boxes that only touch count as overlapping and give a size of 0 on that axis, so
// callers must still check the size.
bool DrawTools::QuadIntersect(QVector2D pos1, QVector2D dim1, QVector2D pos2, QVector2D dim2, QVector2D& posInt,
                              QVector2D& dimInt)
{
    // Two intervals overlap when twice the distance of their centres is at most the sum of their
    // lengths.
    const bool overlapX = std::abs((pos1.x() + dim1.x() / 2.f) - (pos2.x() + dim2.x() / 2.f)) * 2.f <= dim1.x() + dim2.x();
    const bool overlapY = std::abs((pos1.y() + dim1.y() / 2.f) - (pos2.y() + dim2.y() / 2.f)) * 2.f <= dim1.y() + dim2.y();
    if (!overlapX || !overlapY) {
        posInt = QVector2D(0.f, 0.f);
        dimInt = QVector2D(0.f, 0.f);
        return false;
    }
    posInt = QVector2D(std::max(pos1.x(), pos2.x()), std::max(pos1.y(), pos2.y()));
    // The size is rounded up while the position keeps its fraction, so a partly covered last pixel
    // still counts: from 7.5 to 10 gives 3, and with the start truncated to 7 that is pixels 7, 8
    // and 9.
    dimInt = QVector2D(std::ceil(std::min(pos1.x() + dim1.x(), pos2.x() + dim2.x()) - posInt.x()),
                       std::ceil(std::min(pos1.y() + dim1.y(), pos2.y() + dim2.y()) - posInt.y()));
    return true;
}

// The test is symmetric, so the order in which callers pass the two pictures does not matter.
// Formats are not compared, because callers convert afterwards.
bool DrawTools::CheckTextures(const QImage& source, const QImage& target)
{
    return Readable(source) && Readable(target) && source.size() == target.size();
}

QRect DrawTools::ApplyTexture(QImage& target, const QImage& applyTex, QVector2D center, DrawType type, float scale)
{
    // A null target is not turned away here; ApplyTextureFrom logs it and returns an empty
    // rectangle.
    if (Readable(target))
        Normalize(target);
    return ApplyTextureFrom(target, target, applyTex, center, type, scale);
}

QRect DrawTools::ApplyTexture(QImage& target, const QImage& source, const QImage& applyTex, QVector2D center,
                              DrawType type, float scale)
{
    // Only a source that does not fit is reported here. When the target or the stamp is null, the
    // call goes on so that ApplyTextureFrom can give its own warning.
    if (Readable(target) && Readable(applyTex) && !CheckTextures(target, source)) {
        Log::Warning(QStringLiteral("textures non valid"));
        return {};
    }
    if (Readable(target))
        Normalize(target);
    QImage holder;
    // A null source gets this far only together with a null target or stamp, and ApplyTextureFrom
    // then returns before reading it. The expression yields a reference and not a copy, so passing
    // the target as its own source is still recognised by address.
    return ApplyTextureFrom(target, Readable(source) ? Shared(source, holder) : source, applyTex, center, type, scale);
}

// Lays one picture over another of the same size, pixel for pixel, without position, scale or
// clipping. On a mismatch the target is untouched, including its format.
bool DrawTools::ApplyTextureDumb(QImage& target, const QImage& applyTex, DrawType type)
{
    if (!CheckTextures(target, applyTex)) {
        Log::Warning(QStringLiteral("textures non valid"));
        return false;
    }
    Normalize(target);
    QImage holder;
    const QImage& a = Shared(applyTex, holder);
    for (int y = 0; y < target.height(); ++y) {
        const QRgb* in = TexturePixels::Row(a, y);
        QRgb* out = TexturePixels::Row(target, y);
        for (int x = 0; x < target.width(); ++x) {
            // An interpolated pixel of alpha 0 changes nothing: skip the float round trip.
            if (type == DrawType::Interpolate && qAlpha(in[x]) == 0)
                continue;
            out[x] = Blend(out[x], Color::FromRgba(in[x]), type);
        }
    }
    return true;
}

// Blends the part of `source` under the given box onto the same place of `target`. Nothing is
// shifted: the source block and the target block have equal coordinates.
QRect DrawTools::ApplyTexturePartial(QImage& target, const QImage& source, QVector2D dim, QVector2D center,
                                     DrawType type)
{
    // Two null pictures both measure 0 by 0 and pass this test; the check after it is what stops
    // them.
    if (target.width() != source.width() || target.height() != source.height()) {
        Log::Warning(QStringLiteral("dimensions don't match"));
        return {};
    }
    if (!CheckTextures(target, source)) {
        Log::Warning(QStringLiteral("textures non valid"));
        return {};
    }
    Normalize(target);
    QImage holder;
    const QImage& s = Shared(source, holder);
    const auto b = Clip(center - dim / 2.f, dim, target.width(), target.height());
    if (!b)
        return {};
    for (int j = 0; j < b->h; ++j) {
        const QRgb* in = TexturePixels::Row(s, b->y0 + j) + b->x0;
        QRgb* out = TexturePixels::Row(target, b->y0 + j) + b->x0;
        for (int i = 0; i < b->w; ++i)
            out[i] = Blend(out[i], Color::FromRgba(in[i]), type);
    }
    return b->Rect();
}

QRect DrawTools::DrawSphere(QImage& target, float radius, QVector2D center, const Color& colour, DrawType type,
                            float falloff, bool antiAliased)
{
    if (!Readable(target)) {
        Log::Warning(QStringLiteral("texture non readable"));
        return {};
    }
    Normalize(target);
    return DrawSphereFrom(target, target, radius, center, colour, type, falloff, antiAliased);
}

// Takes the pixels under the sphere from `source` and writes the result to `target`, so redrawing
// from an untouched source does not build up colour. The rest of the sphere's box is copied from
// the source as well.
QRect DrawTools::DrawSphere(QImage& target, const QImage& source, float radius, QVector2D center, const Color& colour,
                            DrawType type, float falloff, bool antiAliased)
{
    if (!CheckTextures(target, source)) {
        Log::Warning(QStringLiteral("textures non valid"));
        return {};
    }
    Normalize(target);
    QImage holder;
    return DrawSphereFrom(target, Shared(source, holder), radius, center, colour, type, falloff, antiAliased);
}

QRect DrawTools::DrawRectangle(QImage& target, QVector2D dim, QVector2D center, const Color& colour, DrawType type,
                               float falloff)
{
    // A null target ends quietly with an empty rectangle; this form writes no warning.
    if (!Readable(target))
        return {};
    Normalize(target);
    return DrawRectangleFrom(target, target, dim, center, colour, type, falloff);
}

QRect DrawTools::DrawRectangle(QImage& target, const QImage& source, QVector2D dim, QVector2D center,
                               const Color& colour, DrawType type, float falloff)
{
    if (!CheckTextures(target, source)) {
        Log::Warning(QStringLiteral("textures non valid"));
        return {};
    }
    Normalize(target);
    QImage holder;
    return DrawRectangleFrom(target, Shared(source, holder), dim, center, colour, type, falloff);
}

// Draws a line with round ends by measuring how far each pixel of the box is from the segment.
// When both ends coincide the result is a dot of the given width.
QRect DrawTools::DrawLine(QImage& target, QVector2D B, QVector2D E, const Color& colour, float width, DrawType type,
                          float falloff)
{
    if (!Readable(target)) {
        Log::Warning(QStringLiteral("texture non readable"));
        return {};
    }
    Normalize(target);
    const float f = Color::Clamp01(falloff);
    const float a = width / 2.f;
    // The box around both ends is widened by half the line width on each side before it is
    // clipped.
    const QVector2D origin(std::min(B.x(), E.x()) - a, std::min(B.y(), E.y()) - a);
    const QVector2D size(std::max(B.x(), E.x()) + a - origin.x(), std::max(B.y(), E.y()) + a - origin.y());
    const auto blk = Clip(origin, size, target.width(), target.height());
    if (!blk)
        return {};
    const QVector2D off(blk->ox, blk->oy);
    const QVector2D b = B - off, e = E - off;
    const QVector2D n = Unit(e - b);
    const float minX = std::min(b.x(), e.x()), maxX = std::max(b.x(), e.x());
    const float minY = std::min(b.y(), e.y()), maxY = std::max(b.y(), e.y());
    const auto shade = [&](float dist, QRgb pixel, QRgb& out) {
        // Outside the half width the colour fades to the pixel over one more pixel; nearer than
        // that the falloff scales the alpha.
        if (dist >= a) {
            out = Blend(pixel, Towards(colour, pixel, Color::Clamp01(dist - a)), type);
        } else {
            const float I = dist < a * (1.f - f) ? 1.f : (a - dist) / (a * f);
            out = Blend(pixel, {colour.r, colour.g, colour.b, colour.a * I}, type);
        }
    };
    ForBlock(target, target, *blk, [&](float i, float j, QRgb pixel, QRgb& out) {
        const QVector2D p(i, j);
        // Foot of the perpendicular on the line's axis. It lies on the endless line, so comparing
        // it with the box of both ends is enough to know whether it falls between them.
        const QVector2D h = b + n * QVector2D::dotProduct(n, p - b);
        const float ph = (p - h).length();
        if (h.x() >= minX && h.x() <= maxX && h.y() >= minY && h.y() <= maxY && ph <= a + 1.f) {
            shade(ph, pixel, out);
            return;
        }
        // Pixels beyond an end are measured to the nearer end point, which gives the round caps. A
        // pixel beside the line but too far away gets here too and fails, since no end is closer
        // than the foot.
        const float pb = (p - b).length(), pe = (p - e).length();
        if (pb < a + 1.f || pe < a + 1.f)
            shade(std::min(pb, pe), pixel, out);
    });
    return blk->Rect();
}

// Draws the trail of an upright `dim` rectangle moved from `begin` to `end`: a four-sided band
// between the outer corners, plus the rectangles around the two ends. There is no falloff; the
// colour is even.
QRect DrawTools::DrawLineRect(QImage& target, QVector2D begin, QVector2D end, QVector2D dim, const Color& colour,
                              DrawType type, bool antiAliased)
{
    if (!Readable(target)) {
        Log::Warning(QStringLiteral("texture non readable"));
        return {};
    }
    Normalize(target);
    const float W = dim.x(), H = dim.y();
    // Widened by the full size instead of half of it, which leaves the rim outside the rectangles
    // room inside the box.
    const QVector2D origin(std::min(begin.x(), end.x()) - W, std::min(begin.y(), end.y()) - H);
    const QVector2D size(std::max(begin.x(), end.x()) + W - origin.x(), std::max(begin.y(), end.y()) + H - origin.y());
    const auto blk = Clip(origin, size, target.width(), target.height());
    if (!blk)
        return {};
    const QVector2D off(blk->ox, blk->oy);
    const QVector2D K = begin - off, M = end - off;
    const float w = W / 2.f, h = H / 2.f;
    QVector2D A, B, C, D;
    // The direction of travel decides which diagonal of the rectangle is widest across it. Each
    // case orders the corners so that A, B, D, C run counterclockwise, as the side tests need.
    // Moving from (0, 0) to (10, 10) with w = h = 1 gives A (-1, 1), B (1, -1), D (11, 9) and C
    // (9, 11).
    if (K.x() < M.x() && K.y() < M.y()) {
        A = K + QVector2D(-w, h), B = K + QVector2D(w, -h), C = M + QVector2D(-w, h), D = M + QVector2D(w, -h);
    } else if (K.x() < M.x()) {
        A = M + QVector2D(-w, -h), B = M + QVector2D(w, h), C = K + QVector2D(-w, -h), D = K + QVector2D(w, h);
    } else if (K.y() < M.y()) {
        A = K + QVector2D(-w, -h), B = K + QVector2D(w, h), C = M + QVector2D(-w, -h), D = M + QVector2D(w, h);
    } else {
        A = M + QVector2D(-w, h), B = M + QVector2D(w, -h), C = K + QVector2D(-w, h), D = K + QVector2D(w, -h);
    }
    const QVector2D uBD = Unit(D - B), uAC = Unit(C - A);
    const float lBD = (D - B).length(), lAC = (C - A).length();
    ForBlock(target, target, *blk, [&](float i, float j, QRgb pixel, QRgb& out) {
        const QVector2D p(i, j);
        // Inside means strictly to the left of all four edges. When `begin` equals `end`, B and D
        // coincide, their edge is zero and the band is empty.
        if (Cross(B - A, p - A) > 0.f && Cross(D - B, p - B) > 0.f && Cross(C - D, p - D) > 0.f
            && Cross(A - C, p - C) > 0.f) {
            out = Blend(pixel, colour, type);
            return;
        }
        if ((std::abs(p.x() - M.x()) < w + 1.f && std::abs(p.y() - M.y()) < h + 1.f)
            || (std::abs(p.x() - K.x()) < w + 1.f && std::abs(p.y() - K.y()) < h + 1.f)) {
            if (antiAliased)
                out = Blend(pixel, colour, type);
            return;
        }
        if (!antiAliased)
            return;
        // Only BD and AC, the sides along the movement, get a soft rim; the other two sides lie
        // within the end rectangles. Project ignores the ends of a side, so `t` must lie between 0
        // and the side's length.
        const QVector2D q2 = Project(p, B, D);
        QVector2D edge;
        if ((p - q2).length() < 1.f) {
            const float t = QVector2D::dotProduct(uBD, p - B);
            if (!(t > 0.f && t < lBD))
                return;
            edge = q2;
        } else {
            const QVector2D q1 = Project(p, A, C);
            const float t = QVector2D::dotProduct(uAC, p - A);
            if (!((p - q1).length() < 1.f && t > 0.f && t < lAC))
                return;
            edge = q1;
        }
        // The distance is below 1 here, so it serves directly as the fade: 0 keeps the colour,
        // close to 1 leaves almost only the pixel.
        out = Blend(pixel, Towards(colour, pixel, (p - edge).length()), type);
    });
    return blk->Rect();
}

QImage DrawTools::ResizeTexture(const QImage& source, ImageFilterMode mode, float scale)
{
    // Written as a negation so that a NaN scale is refused along with 0 and negative values.
    if (!Readable(source) || !(scale > 0.f))
        return {};
    QImage holder;
    const QImage& src = Shared(source, holder);
    // Enlarging is not done: the result is a deep copy at the original size, already in ARGB32,
    // which the caller may change freely.
    if (scale >= 1.f) {
        QImage copy = src.copy();
        return copy;
    }
    const int width = src.width(), height = src.height();
    // Never below one pixel: a picture shrunk that far keeps a single pixel.
    const int nw = std::max(1, int(std::lrint(double(float(width) * scale))));
    const int nh = std::max(1, int(std::lrint(double(float(height) * scale))));
    QImage result(nw, nh, QImage::Format_ARGB32);
    // Source pixels per result pixel, taken from the rounded size and not from `scale`, so the
    // result spans the whole source even when rounding changed the ratio.
    const float rx = float(width) / float(nw), ry = float(height) / float(nh);
    // Coordinates are clamped to the picture, since rounding up in the filters below can ask for
    // the column or row just past the last one.
    const auto P = [&](int x, int y) {
        return Color::FromRgba(TexturePixels::Row(src, std::clamp(y, 0, height - 1))[std::clamp(x, 0, width - 1)]);
    };
    const auto lerp = [](const Color& a, const Color& b, float t) {
        t = Color::Clamp01(t);
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    for (int yp = 0; yp < nh; ++yp) {
        QRgb* out = TexturePixels::Row(result, yp);
        const float sy = float(yp) / float(nh) * float(height);
        for (int xp = 0; xp < nw; ++xp) {
            const float sx = float(xp) / float(nw) * float(width);
            Color c;
            switch (mode) {
            case ImageFilterMode::Nearest:
                c = P(int(std::lrint(double(sx))), int(std::lrint(double(sy))));
                break;
            case ImageFilterMode::Biliner: {
                // Mixes the four neighbours by the fractional position: sx = 2.5 takes half of
                // column 2 and half of column 3. On a whole coordinate both neighbours are the
                // same pixel and the fraction is 0.
                const int x0 = int(std::floor(sx)), x1 = int(std::ceil(sx));
                const int y0 = int(std::floor(sy)), y1 = int(std::ceil(sy));
                const float fx = sx - float(x0), fy = sy - float(y0);
                c = lerp(lerp(P(x0, y0), P(x1, y0), fx), lerp(P(x0, y1), P(x1, y1), fx), fy);
                break;
            }
            case ImageFilterMode::Average:
            default: {
                // Averages a window of rx by ry source pixels around the sample point, upper ends
                // excluded. At a quarter of the size, result column 1 samples at 4 and covers
                // columns 2 to 5. The window is cut at the picture's edges, and `count` follows,
                // so edge pixels do not darken.
                const int xa = std::max(int(std::floor(sx - rx / 2.f)), 0);
                const int xb = std::min(int(std::ceil(sx + rx / 2.f)), width);
                const int ya = std::max(int(std::floor(sy - ry / 2.f)), 0);
                const int yb = std::min(int(std::ceil(sy + ry / 2.f)), height);
                double sum[4] = {0, 0, 0, 0};
                int count = 0;
                for (int y = ya; y < yb; ++y)
                    for (int x = xa; x < xb; ++x) {
                        const Color p = P(x, y);
                        sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                        ++count;
                    }
                if (count > 0)
                    c = {float(sum[0] / count), float(sum[1] / count), float(sum[2] / count), float(sum[3] / count)};
                break;
            }
            }
            out[xp] = c.ToRgba();
        }
    }
    return result;
}

namespace {

// The seed pixel of a fill, or nothing when the point lies beyond the picture. A point on the
// right or top edge (x = width, y = height) takes the last column or row.
std::optional<std::pair<int, int>> SeedPixel(QVector2D selected, int width, int height)
{
    const float x = selected.x(), y = selected.y();
    // The negated test also turns away NaN. On a picture 10 wide, x = 10 becomes column 9, while
    // 10.2 gives no seed.
    if (!(x >= 0.f && y >= 0.f && x <= float(width) && y <= float(height)))
        return std::nullopt;
    return std::make_pair(std::min(int(std::trunc(x)), width - 1), std::min(int(std::trunc(y)), height - 1));
}

// Common entry check of both fills. After it returns true the sizes are equal, so a seed worked
// out from the target's size is also a valid index into the main picture. On failure the target
// has not been changed.
bool FillInputs(QImage& target, const QImage& main)
{
    if (!Readable(target))
        return false;
    if (!Readable(main) || main.size() != target.size()) {
        Log::Warning(QStringLiteral("textures non valid"));
        return false;
    }
    Normalize(target);
    return true;
}

// Called once the fill has run. Without a callback the seed lists are not built at all; with a
// callback but no seed it is still called, with the picture size and two empty lists.
void Report(const DrawTools::PreviewCallBack& callBack, const SpanFill& fill, std::optional<std::pair<int, int>> seed,
            int width, int height)
{
    if (!callBack)
        return;
    std::vector<QVector2D> border, core;
    if (seed)
        fill.PreviewSeeds(seed->first, seed->second, border, core);
    callBack(QVector2D(float(width), float(height)), border, core);
}

} // namespace

// Searches the region in the main picture and paints it into the target, so the selection may
// follow one picture while the paint lands on another. When there is no seed, the fill is not run
// but the preview is still reported.
QRect DrawTools::PaintBucket(QImage& target, const QImage& mainTexture, QVector2D selected, float threshold,
                             const Color& applyColor, DrawType type, const PreviewCallBack& previewCallBack)
{
    if (!FillInputs(target, mainTexture))
        return {};
    QImage holder;
    const QImage& main = Shared(mainTexture, holder);
    const int width = target.width(), height = target.height();
    const auto seed = SeedPixel(selected, width, height);
    SpanFill::Match match;
    match.tolerance = SpanFill::Match::ToleranceSteps(threshold);
    // Erasing looks for pixels that still have alpha, while painting leaves out those already in
    // the applied colour. The two settings are opposites, so one of them is always on.
    match.needsAlpha = type == DrawType::Erase;
    match.excludeApplied = type != DrawType::Erase;
    match.applied = applyColor;
    // The reference is read from the main picture, not from the target, as the region is matched
    // there.
    if (seed)
        match.reference = TexturePixels::Row(main, seed->second)[seed->first];
    SpanFill::Paint paint;
    if (type == DrawType::Replace) {
        paint.kind = SpanFill::Paint::Kind::Constant;
        // Replace gives the same result for each pixel, so the bytes are computed once here.
        paint.constant = applyColor.ToRgba();
    } else {
        // Each filled pixel's own rgb with its alpha dropped, blended with the fill colour.
        paint.kind = SpanFill::Paint::Kind::Blend;
        paint.apply = applyColor;
        paint.type = int(type);
    }
    SpanFill fill(main, match);
    if (seed)
        fill.Run(seed->first, seed->second, &target, paint);
    Report(previewCallBack, fill, seed, width, height);
    return fill.Bounds();
}

QRect DrawTools::MagicWandEraser(QImage& target, const QImage& mainTexture, QVector2D selected, float threshold,
                                 const PreviewCallBack& previewCallBack)
{
    if (!FillInputs(target, mainTexture))
        return {};
    QImage holder;
    // The mask is whitened before the search reads the picture: never the same image.
    if (&target == &mainTexture)
        holder = mainTexture.convertToFormat(QImage::Format_ARGB32).copy();
    const QImage& main = &target == &mainTexture ? holder : Shared(mainTexture, holder);
    const int width = target.width(), height = target.height();
    // Done after FillInputs has settled size and format. If the seed turns out to lie outside the
    // picture, this all-white mask is the result, and ApplyMaskTransparency would keep every pixel
    // under it.
    target.fill(0xffffffffu);
    const auto seed = SeedPixel(selected, width, height);
    SpanFill::Match match;
    match.tolerance = SpanFill::Match::ToleranceSteps(threshold);
    match.needsAlpha = true;
    if (seed)
        match.reference = TexturePixels::Row(main, seed->second)[seed->first];
    // Bytes of zero give alpha 0, which ApplyMaskTransparency later reads as removed.
    SpanFill::Paint clear;
    clear.kind = SpanFill::Paint::Kind::Constant;
    clear.constant = 0u;
    SpanFill fill(main, match);
    if (seed)
        fill.Run(seed->first, seed->second, &target, clear);
    Report(previewCallBack, fill, seed, width, height);
    return fill.Bounds();
}

bool DrawTools::Check(float value, float target, float threshold)
{
    // Slack of about a thousandth of a byte step, so k/255 in single precision takes k steps.
    return threshold + 4e-6f >= std::abs(target - value);
}

// The channels are compared one by one, not as a combined distance: at a threshold of 0.1,
// differences of 0.09 in all three match, while 0.11 in a single one does not. The pixel's alpha
// only has to be above 0; the reference's alpha plays no part.
bool DrawTools::MatchSelectionErase(const Color& col, const Color& ref, float threshold)
{
    const float t = Color::Clamp01(threshold);
    return col.a > 0.f && Check(col.b, ref.b, t) && Check(col.r, ref.r, t) && Check(col.g, ref.g, t);
}

// Same colour test, but a pixel already equal to the applied colour is refused, alpha included in
// that comparison. Fully transparent pixels may match here, unlike in the erase variant.
bool DrawTools::MatchSelectionColored(const Color& col, const Color& ref, const Color& applied, float threshold)
{
    const float t = Color::Clamp01(threshold);
    return !(col == applied) && Check(col.b, ref.b, t) && Check(col.r, ref.r, t) && Check(col.g, ref.g, t);
}

namespace {

bool MaskFits(const QImage& target, const QImage& mask)
{
    if (!Readable(target) || !Readable(mask) || target.size() != mask.size()) {
        Log::Warning(QStringLiteral("mask wrong size"));
        return false;
    }
    return true;
}

// White pulled towards the pixel by m (0..255), truncated to bytes as the 8-bit lerp does.
QRgb Masked(QRgb pixel, int maskAlpha)
{
    if (maskAlpha == 255)
        return pixel; // kept exactly, half-transparent pixels included
    // The mask can only lower alpha: a pixel of alpha 100 under a mask of 200 keeps 100.
    const int m = std::min(maskAlpha, qAlpha(pixel));
    const float t = float(m) / 255.f;
    // With an opaque pixel, mask 128 and channel 55, t is about 0.502 and 255 - 200 * t = 154.6 is
    // cut to 154. At m = 0 each channel becomes 255, giving white with alpha 0.
    const auto lerp = [t](int c) { return int(255.f + float(c - 255) * t); };
    return qRgba(lerp(qRed(pixel)), lerp(qGreen(pixel)), lerp(qBlue(pixel)), m);
}

} // namespace

// Changes the target for good, and a second pass is not neutral: where the mask is below 255, the
// already lightened colour is pulled towards white again. Apply a mask once to a fresh picture.
bool DrawTools::ApplyMaskTransparency(QImage& target, const QImage& maskIn)
{
    if (!MaskFits(target, maskIn))
        return false;
    Normalize(target);
    QImage holder;
    const QImage& mask = Shared(maskIn, holder);
    for (int y = 0; y < target.height(); ++y) {
        QRgb* out = TexturePixels::Row(target, y);
        const QRgb* m = TexturePixels::Row(mask, y);
        for (int x = 0; x < target.width(); ++x)
            out[x] = Masked(out[x], qAlpha(m[x]));
    }
    return true;
}

// Same rule limited to a box, for updating only the region a stroke touched; target and mask are
// read at equal coordinates. Repeating it over one area lightens that area again.
QRect DrawTools::ApplyMaskTransparencyPartial(QImage& target, const QImage& maskIn, QVector2D dim, QVector2D center)
{
    if (!MaskFits(target, maskIn))
        return {};
    Normalize(target);
    QImage holder;
    const QImage& mask = Shared(maskIn, holder);
    const auto b = Clip(center - dim / 2.f, dim, target.width(), target.height());
    if (!b)
        return {};
    for (int j = 0; j < b->h; ++j) {
        QRgb* out = TexturePixels::Row(target, b->y0 + j) + b->x0;
        const QRgb* mrow = TexturePixels::Row(mask, b->y0 + j) + b->x0;
        for (int i = 0; i < b->w; ++i) {
            if (qAlpha(mrow[i]) == 255)
                continue;
            const Color p = Color::FromRgba(out[i]);
            const float m = std::min(Color::FromByte(qAlpha(mrow[i])), p.a);
            // Pulls each channel from 1, which is white in the 0 to 1 range, towards the pixel by
            // m: a channel of 0.2 with m = 0.5 becomes 0.6.
            out[i] = Color{1.f + (p.r - 1.f) * m, 1.f + (p.g - 1.f) * m, 1.f + (p.b - 1.f) * m, m}.ToRgba();
        }
    }
    return b->Rect();
}

// Overwrites without blending, so alpha comes from `color` too. A mask pixel of alpha 254 already
// counts as not selected.
bool DrawTools::ApplyMaskColored(QImage& target, const QImage& maskIn, const Color& color)
{
    if (!MaskFits(target, maskIn))
        return false;
    Normalize(target);
    QImage holder;
    const QImage& mask = Shared(maskIn, holder);
    const QRgb paint = color.ToRgba();
    for (int y = 0; y < target.height(); ++y) {
        QRgb* out = TexturePixels::Row(target, y);
        const QRgb* m = TexturePixels::Row(mask, y);
        for (int x = 0; x < target.width(); ++x)
            if (qAlpha(m[x]) == 255)
                out[x] = paint;
    }
    return true;
}

// Neighbours are read from the source while the target is being written, so the two must be
// separate pictures; otherwise later pixels would be judged by already painted ones.
bool DrawTools::HighlightTexture(QImage& target, const QImage& sourceIn, const Color& border, const Color& core)
{
    if (!Readable(target) || !Readable(sourceIn) || target.size() != sourceIn.size()) {
        Log::Warning(QStringLiteral("size difference"));
        return false;
    }
    Normalize(target);
    QImage holder;
    const QImage& source = Shared(sourceIn, holder);
    const int w = source.width(), h = source.height();
    const QRgb borderBytes = border.ToRgba(), coreBytes = core.ToRgba();
    // Any alpha above 0 counts, so half-transparent edge pixels of a stamp belong to its shape.
    const auto opaque = [&](int x, int y) { return qAlpha(TexturePixels::Row(source, y)[x]) != 0; };
    for (int y = 0; y < h; ++y) {
        QRgb* out = TexturePixels::Row(target, y);
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y)) {
                out[x] &= 0x00ffffffu;
                continue;
            }
            // A pixel is inside when its four direct neighbours all belong to the shape; diagonal
            // gaps are ignored. Pixels on the picture's edge are always border, which also keeps
            // the neighbour lookups in range. A fully visible 3 by 3 stamp gives eight border
            // pixels and one core pixel.
            const bool inner = x > 0 && x < w - 1 && y > 0 && y < h - 1 && opaque(x - 1, y) && opaque(x + 1, y)
                               && opaque(x, y - 1) && opaque(x, y + 1);
            out[x] = inner ? coreBytes : borderBytes;
        }
    }
    return true;
}

} // namespace VEXO::Drawings
