/*
 * Drives one continuous shake on a character's camera. `Register` hands the shaker a process and
 * keeps a pointer to it; `Set` then moves that process towards full or zero magnitude, and `Stop`
 * ends it by its id. Until a registration succeeds, the other two do nothing.
 */
#include "game/character/motion/camera_shake.h"

#include "game/character/core/api/character_damage_listener.h"
#include "game/character/core/api/character_handler.h"

namespace game {
namespace {

constexpr float k_magnitude = 0.45f;
constexpr float k_transitionSeconds = 0.5f;

} // namespace

ITransformShaker* CameraShakerOf(ICharacterHandler& character) {
    ICharacterDamageListener* listener = character.DamageListener();
    return listener ? listener->CameraShaker() : nullptr;
}

void CameraShake::Register(ITransformShaker* anyShaker, Shape shape, const GradientNoiseGenerator& noise) {
    // The cast gives null both for a null pointer and for another kind of shaker, so one test
    // covers both.
    auto* shaker = dynamic_cast<TransformShaker*>(anyShaker);
    if (!shaker)
        return;
    const ShakeEffectOfDamageSettings settings{.id = shape.id,
                                               .magnitude = shape.magnitude,
                                               .roughness = shape.roughness,
                                               .fadeInTime = shape.fadeInTime,
                                               .fadeOutTime = shape.fadeOutTime,
                                               .positionInfluence = Vector3::One(),
                                               .rotationInfluence = Vector3::One()};
    // Both members are set together, so a test of `m_shaker` also answers for `m_process`.
    m_shaker = shaker;
    m_process = &shaker->RegisterShaker(TransformShakerProcess(noise, settings));
}

void CameraShake::Set(bool enable) {
    if (!m_shaker)
        return;
    m_shaker->PlayShake(m_process->Id());
    // Switching off fades to zero over half a second instead of cutting the shake short.
    m_process->SetTargetMagnitude(enable ? k_magnitude : 0, k_transitionSeconds);
}

void CameraShake::Stop() {
    if (m_shaker)
        m_shaker->StopShake(m_process->Id());
}

} // namespace game
