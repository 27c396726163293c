#pragma once

#include <QPointF>
#include <QSizeF>

namespace VEXO::Utilities {

// The item handles' geometry, in scene coordinates (Qt's y-down scene of the editor, the one
// the pointer is mapped into), so a drag tracks the pointer at any editor zoom: the editor zoom
// is the view's transform and never enters here. Sizes passed in are on-screen rectangle sizes
// (GetRectSize, panel units times the case zoom); sizes given back are panel units, divided by
// the case zoom `pageZoom`. Angles are degrees, counter-clockwise on screen.
struct HandleMath {
    struct Placement {
        QPointF position; // scene
        QSizeF size;      // panel units
    };

    // From a to b, in -180..180, counter-clockwise on screen positive; 0 for a null vector.
    static float SignedAngle(QPointF a, QPointF b);
    // A scene vector expressed in the axes of a frame turned by `rotation` (its own rotation
    // removed).
    static QPointF ToLocalAxes(QPointF v, float rotation);
    // The scene point of a point given in the item's axes (unit: scene), around `centre`.
    static QPointF FromLocal(QPointF centre, QPointF local, float rotation);

    // A corner dragged freely: the opposite corner `anchor` stays, the dragged corner is the
    // pointer.
    static Placement ResizeCorner(QPointF anchor, QPointF pointer, float rotation, float pageZoom);
    // A corner dragged with Shift: the pointer's move projected on the diagonal scales the item
    // about `anchor`, keeping its aspect ratio. `initialOffset` is the item's centre minus the
    // dragged corner at the press.
    static Placement ResizeCornerKeepRatio(QPointF anchor, QPointF initialOffset, QSizeF initialScale, QPointF press,
                                           QPointF pointer, float pageZoom);
    // A side handle: an upward move grows the item about its centre, a downward one shrinks it,
    // never below 0.001 of its size.
    static Placement ResizeCenter(QPointF initialPosition, QSizeF initialScale, QPointF press, QPointF pointer,
                                  float pageZoom);
    // The rotation that turns the item with the pointer around `centre`, from `handleStart`.
    static float Rotate(float initialAngle, QPointF centre, QPointF handleStart, QPointF pointer);

    struct Pinch {
        QPointF position;
        QSizeF size;
        float rotation;
    };
    // Two fingers: move by their midpoint, scale by their distance, turn by their direction.
    // `offset` is the item's position minus the fingers' midpoint at the start.
    static Pinch TwoFingers(QPointF startA, QPointF startB, QPointF a, QPointF b, QPointF offset, QSizeF initialSize,
                            float initialAngle, float pageZoom);
};

} // namespace VEXO::Utilities
