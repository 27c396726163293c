#pragma once

namespace VEXO::Utilities::Prototype {

// Prototype: scales its object with the view's aspect (width / height), so content laid out
// for `defaultRatio` keeps filling the view.
class AspectFitter {
public:
    float defaultRatio = 0.5625f;
    float currentRatio = 0;
    float scale = 1; // the object's scale on all three axes

    void Start() { currentRatio = defaultRatio; }
    // Every frame, with the view's current aspect.
    void Update(float aspect)
    {
        if (aspect == currentRatio)
            return;
        scale = defaultRatio * aspect;
        currentRatio = aspect;
    }
};

} // namespace VEXO::Utilities::Prototype
