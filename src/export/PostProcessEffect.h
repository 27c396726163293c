#pragma once

#include "core/Event.h"
#include "export/EffectMaterial.h"

#include <QImage>

#include <array>
#include <memory>

namespace VEXO::Utilities::Effect {

// The image-effect pass of the export rig's camera: every captured frame is copied through the
// material of the current effect. The six materials live as long as the pass, so adjustments
// made in the export dialog persist for later exports.
class PostProcessEffect {
public:
    enum class Effect { NONE = 0, SEPIA = 1, GRAYSCALE = 2, NEGATIVE = 3, CARTOONIZE = 4, COLORIZED = 5 };
    static constexpr int EffectCount = 6;

    PostProcessEffect();

    Effect Current() const { return current; }
    void SetCurrent(Effect effect);
    // NONE and any other value: the standard material.
    std::shared_ptr<EffectMaterial> GetCurrentMat() const { return Material(current); }
    std::shared_ptr<EffectMaterial> Material(Effect effect) const;

    // The pass itself, run on each frame the rig has rendered.
    void OnRenderImage(QImage& frame) const;

    // Raised after the current effect changes.
    Event<Effect> OnEffectChanged;

private:
    Effect current = Effect::NONE;
    std::shared_ptr<EffectMaterial> standard;
    std::shared_ptr<EffectMaterial> colorized;
    std::shared_ptr<EffectMaterial> sepia;
    std::shared_ptr<EffectMaterial> grayscale;
    std::shared_ptr<EffectMaterial> negative;
    std::shared_ptr<EffectMaterial> cartoonize;
};

} // namespace VEXO::Utilities::Effect
