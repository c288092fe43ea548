#include "game/core/components/start_helpers.h"

#include "platform/animation/animator.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"

namespace game {

Sequence DelayDisableGameObject::DisableAfterDelay() {
    if (m_delay > 0)
        co_await RealSeconds(m_delay);
    Object().SetActive(false);
}

void WarmupForAnimator::OnStart() {
    Object().Require<Animator>().Advance(Time::Delta());
}

void CommonShadersResources::Describe(Fields& fields) {
    fields.Optional("envBRDF_LUT", m_envBRDF_LUT);
    fields.Optional("rimLut", m_rimLut);
    fields.Optional("specularLUT", m_specularLUT);
}

void CommonShadersResources::OnStart() {
    ShaderInputs& globals = Service<Graphics>().globals;
    globals.SetTexture("_EnvBRDF_LUT", m_envBRDF_LUT);
    globals.SetTexture("_RimLUT", m_rimLut);
    globals.SetTexture("_SpecularLut", m_specularLUT);
    // The lit shader reads them only when all three are there; a missing one would read as white.
    globals.SetKeyword("COMMON_LUTS", m_envBRDF_LUT && m_rimLut && m_specularLUT);
}

} // namespace game
