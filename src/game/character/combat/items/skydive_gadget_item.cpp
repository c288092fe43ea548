/*
 * Sets the sound and the jet effects of a skydive gadget from how far the character flies forward.
 * The idle sound's volume is the shared scale: the forward sound and the jets' particle speeds are
 * derived from it, so they grow as FadeIdleSoundIn raises it.
 */
#include "game/character/combat/items/skydive_gadget_item.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/effects/particle_system.h"

namespace game {
namespace {

constexpr float k_idleSoundDelay = 1;
// Volume per second: the fade from 0 to 1 takes 0.4 seconds.
constexpr float k_idleSoundFadeSpeed = 2.5f;

void SetStartSpeed(std::span<const Ref<ParticleSystem>> effects, float speed) {
    for (ParticleSystem* effect : effects)
        effect->settings.speed = {speed};
}

} // namespace

void SkydiveGadgetItem::Describe(Fields& fields) {
    fields.Required("config", m_config);
    fields.Optional("soundIdle", m_soundIdle);
    fields.Optional("soundForward", m_soundForward);
    fields.Optional("animator", m_animator);
}

// An idle volume of 0.5 and a factor of 0.4 give a forward volume of 0.2.
void SkydiveGadgetItem::SetForwardDirectionFactor01(float factor) {
    if (m_soundIdle && m_soundForward)
        m_soundForward->volume = m_soundIdle->volume * factor;
}

void SkydiveGadgetSkinJetItem::Describe(Fields& fields) {
    SkydiveGadgetItem::Describe(fields);
    fields.Optional("jetsGO", m_jets);
    fields.Optional("jetsBurnVfx", m_burnEffects);
    fields.Optional("jetsGlowVfx", m_glowEffects);
    fields.Optional("glowVfxMinSpeed", m_glowMinSpeed);
    fields.Optional("glowVfxMaxSpeed", m_glowMaxSpeed);
    fields.Optional("burnVfxMinSpeed", m_burnMinSpeed);
    fields.Optional("burnVfxMaxSpeed", m_burnMaxSpeed);
}

void SkydiveGadgetSkinJetItem::SetForwardDirectionFactor01(float factor) {
    SkydiveGadgetItem::SetForwardDirectionFactor01(factor);
    // Without an idle sound the factor alone is the thrust. With a volume of 0.5 and a factor of
    // 0.5 it is 0.25, which puts the default burn speed at about 18.67.
    const float thrust = m_soundIdle ? m_soundIdle->volume * factor : factor;
    SetStartSpeed(m_burnEffects, Lerp(m_burnMinSpeed, m_burnMaxSpeed, thrust));
    SetStartSpeed(m_glowEffects, Lerp(m_glowMinSpeed, m_glowMaxSpeed, thrust));
}

void SkydiveGadgetSkinJetItem::EnableJets(bool enable) {
    for (GameObject* jet : m_jets)
        jet->SetActive(enable);
    if (m_soundIdle)
        Start(FadeIdleSoundIn());
}

// Uses m_soundIdle unchecked, so it may be started only after a test like the one in EnableJets.
// MoveTowards does not pass 1, so the loop ends at exactly full volume.
Sequence SkydiveGadgetSkinJetItem::FadeIdleSoundIn() {
    co_await RealSeconds(k_idleSoundDelay);
    for (float volume = 0; volume < 1;) {
        volume = MoveTowards(volume, 1, k_idleSoundFadeSpeed * Time::Delta());
        m_soundIdle->volume = volume;
        co_await NextFrame();
    }
}

} // namespace game
