/*
 * Turns a point light on and lets a timed sequence turn it off; the light starts dark and also
 * goes dark on disabling.
 */
#include "game/core/components/muzzle_flash_light.h"

#include "platform/render/lighting.h"

namespace game {

void MuzzleFlashLight::OnCreate() {
    m_light = &Object().Require<PointLight>();
    HideEmission();
}

void MuzzleFlashLight::ShowEmission() {
    if (!IsActiveAndEnabled())
        return;
    m_light->SetEnabled(true);
    // Drops the timer of an earlier flash, which would otherwise cut this one short.
    m_emission.Stop();
    m_emission = Start(HideAfterEmission());
}

void MuzzleFlashLight::HideEmission() {
    m_emission.Stop();
    if (m_light)
        m_light->SetEnabled(false);
}

Sequence MuzzleFlashLight::HideAfterEmission() {
    co_await Seconds(m_emissionTime);
    HideEmission();
}

} // namespace game
