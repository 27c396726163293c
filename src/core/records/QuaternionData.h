/*
 * Stores a rotation as four floats and converts it to QQuaternion.
 */
#pragma once

#include "core/records/FieldOptions.h"

#include <QQuaternion>

namespace VEXO::Serialization {

class QuaternionData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.QuaternionData";

    float x = 0;
    float y = 0;
    float z = 0;
    // Starts at 0, so the default is not the identity, which needs w = 1.
    float w = 0;

    QuaternionData() = default;
    QuaternionData(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // QQuaternion takes the scalar first: stored (0, 0, 0, 1) becomes (1, 0, 0, 0).
    QQuaternion AsQuaternion() const { return QQuaternion(w, x, y, z); }

    template <class A>
    void Describe(A& a)
    {
        a.Field("x", x);
        a.Field("y", y);
        a.Field("z", z);
        a.Field("w", w);
    }
};

} // namespace VEXO::Serialization
