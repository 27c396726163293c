#pragma once

#include "core/records/QuaternionData.h"
#include "core/records/Vector2Data.h"
#include "core/records/Vector3Data.h"

#include <memory>

namespace VEXO::Serialization {

// Placement of an item: local position, rotation and scale, and the size of its rectangle.
// Each part may be missing (null).
class TransformData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.TransformData";

    std::shared_ptr<Vector3Data> position;
    std::shared_ptr<QuaternionData> rotation;
    std::shared_ptr<Vector3Data> scale;
    std::shared_ptr<Vector2Data> dimension;

    TransformData() = default;

    template <class A>
    void Describe(A& a)
    {
        a.Field("position", position);
        a.Field("rotation", rotation);
        a.Field("scale", scale);
        a.Field("dimension", dimension);
    }
};

} // namespace VEXO::Serialization
