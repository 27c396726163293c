/*
 * Works out an item's new centre, size or angle from pointer positions by plain vector arithmetic,
 * with nothing kept between calls. Callers pass the values taken at the press together with the
 * current pointer, so rounding does not add up over a drag. Points and offsets stay in scene
 * units; sizes are divided by the case zoom as the last step.
 */
#include "content/HandleMath.h"

#include <QLineF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace VEXO::Utilities {

namespace {
double Dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}
double Length(QPointF a)
{
    return std::hypot(a.x(), a.y());
}
// Zero, a negative number and NaN all count as 1, so the divisions by the zoom below stay defined.
float Zoom(float z)
{
    return z > 0 ? z : 1.0f;
}
} // namespace

float HandleMath::SignedAngle(QPointF a, QPointF b)
{
    if (Length(a) == 0 || Length(b) == 0)
        return 0;
    // The scene's y points down: a turn counter-clockwise on screen has a negative cross.
    const double cross = a.x() * b.y() - a.y() * b.x();
    // From (1, 0) to (0, -1), which is up on screen, cross is -1 and the dot product 0, so the
    // answer is +90.
    return static_cast<float>(-std::atan2(cross, Dot(a, b)) * 180.0 / M_PI);
}

QPointF HandleMath::ToLocalAxes(QPointF v, float rotation)
{
    // The frame is drawn with Qt's rotation -rotation; removing it is Qt's rotation +rotation.
    return QTransform().rotate(rotation).map(v);
}

QPointF HandleMath::FromLocal(QPointF centre, QPointF local, float rotation)
{
    return centre + QTransform().rotate(-rotation).map(local);
}

HandleMath::Placement HandleMath::ResizeCorner(QPointF anchor, QPointF pointer, float rotation, float pageZoom)
{
    const QPointF v = pointer - anchor;
    const QPointF w = ToLocalAxes(v, rotation);
    const float z = Zoom(pageZoom);
    // The absolute values keep the size positive when the pointer crosses the anchor. Unrotated at
    // zoom 2, an anchor (0, 0) and pointer (100, -40) give centre (50, -20) and size 50 x 20.
    return {anchor + v / 2, QSizeF(std::abs(w.x()) / z, std::abs(w.y()) / z)};
}

HandleMath::Placement HandleMath::ResizeCornerKeepRatio(QPointF anchor, QPointF initialOffset, QSizeF initialScale,
                                                        QPointF press, QPointF pointer, float pageZoom)
{
    const double diag2 = Dot(initialOffset, initialOffset);
    const float z = Zoom(pageZoom);
    if (diag2 == 0)
        return {anchor, initialScale / z};
    const QPointF d = pointer - press;
    const QPointF v = initialOffset * (Dot(d, initialOffset) / diag2);
    // The offset points from the dragged corner inwards, so a move along it shrinks. With offset
    // (30, 40) and a move of (30, 40), k is 50 / 100 = 0.5.
    const double k = Length(2 * initialOffset - v) / Length(2 * initialOffset);
    return {anchor - initialOffset * k, initialScale * k / z};
}

HandleMath::Placement HandleMath::ResizeCenter(QPointF initialPosition, QSizeF initialScale, QPointF press,
                                               QPointF pointer, float pageZoom)
{
    const QPointF d = pointer - press;
    const QPointF up(0, -1);
    const double len = Length(d);
    double factor = 1;
    if (len > 0 && initialScale.height() > 0) {
        const double v = std::abs(d.y());
        // Sideways movement weakens the effect. At height 100, a move of (0, -50) gives 2, while
        // (30, -40) gives 0.8 * 40 / 50 + 1 = 1.64.
        factor = Dot(up, d / len) * v / (initialScale.height() / 2) + 1;
    }
    factor = std::max(0.001, factor);
    return {initialPosition, initialScale * factor / Zoom(pageZoom)};
}

float HandleMath::Rotate(float initialAngle, QPointF centre, QPointF handleStart, QPointF pointer)
{
    return initialAngle + SignedAngle(handleStart - centre, pointer - centre);
}

HandleMath::Pinch HandleMath::TwoFingers(QPointF startA, QPointF startB, QPointF a, QPointF b, QPointF offset,
                                         QSizeF initialSize, float initialAngle, float pageZoom)
{
    const double start = Length(startB - startA);
    // Fingers that started on the same point have no ratio to give, so the size then changes by
    // the zoom division alone.
    const double factor = start > 0 ? Length(a - b) / start / Zoom(pageZoom) : 1.0 / Zoom(pageZoom);
    return {(a + b) / 2 + offset, initialSize * factor, initialAngle + SignedAngle(startB - startA, b - a)};
}

} // namespace VEXO::Utilities
