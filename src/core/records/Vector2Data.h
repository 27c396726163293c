/*
 * Stores two floats and converts them to QPointF.
 */
#pragma once

#include "core/records/FieldOptions.h"

#include <QPointF>

namespace VEXO::Serialization {

class Vector2Data {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.Vector2Data";

    float x = 0;
    float y = 0;

    Vector2Data() = default;
    Vector2Data(float x_, float y_) : x(x_), y(y_) {}
    // QPointF holds qreal, normally double, so the floats widen without loss.
    QPointF AsVector2() const { return {x, y}; }

    template <class A>
    void Describe(A& a)
    {
        a.Field("x", x);
        a.Field("y", y);
    }
};

} // namespace VEXO::Serialization
