/*
 * Stores three floats and converts them to QVector3D.
 */
#pragma once

#include "core/records/FieldOptions.h"

#include <QVector3D>

namespace VEXO::Serialization {

class Vector3Data {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.Vector3Data";

    // All three components start at 0, so a default-built scale is 0, not the neutral 1.
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3Data() = default;
    Vector3Data(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    QVector3D AsVector3() const { return {x, y, z}; }

    template <class A>
    void Describe(A& a)
    {
        a.Field("x", x);
        a.Field("y", y);
        a.Field("z", z);
    }
};

} // namespace VEXO::Serialization
