/*
 * Holds one material per effect, built once, and passes each captured frame through the one that
 * belongs to the current effect.
 */
#include "export/PostProcessEffect.h"

namespace VEXO::Utilities::Effect {

using Kind = EffectMaterial::Kind;

PostProcessEffect::PostProcessEffect()
    : standard(std::make_shared<EffectMaterial>(Kind::STANDARD)),
      colorized(std::make_shared<EffectMaterial>(Kind::COLORIZED)),
      sepia(std::make_shared<EffectMaterial>(Kind::SEPIA)),
      grayscale(std::make_shared<EffectMaterial>(Kind::GRAYSCALE)),
      negative(std::make_shared<EffectMaterial>(Kind::NEGATIVE)),
      cartoonize(std::make_shared<EffectMaterial>(Kind::CARTOONIZE))
{
}

void PostProcessEffect::SetCurrent(Effect effect)
{
    // Stored before the event is raised, so a listener that calls GetCurrentMat() gets the new
    // material. Setting the same effect again raises the event too.
    current = effect;
    OnEffectChanged.Raise(effect);
}

std::shared_ptr<EffectMaterial> PostProcessEffect::Material(Effect effect) const
{
    switch (effect) {
    case Effect::SEPIA:
        return sepia;
    case Effect::GRAYSCALE:
        return grayscale;
    case Effect::NEGATIVE:
        return negative;
    case Effect::CARTOONIZE:
        return cartoonize;
    case Effect::COLORIZED:
        return colorized;
    default:
        return standard;
    }
}

void PostProcessEffect::OnRenderImage(QImage& frame) const
{
    const std::shared_ptr<EffectMaterial> mat = GetCurrentMat();
    // A material that would change nothing is skipped, which leaves the frame's pixels untouched
    // and saves a pass.
    if (!mat->IsIdentity())
        mat->Blit(frame);
}

} // namespace VEXO::Utilities::Effect
