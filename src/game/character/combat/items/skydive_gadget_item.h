/*
 * Declares the gadget worn while skydiving and a variant with jets. The variant extends the base's
 * forward factor with particle speeds, and adds a switch for the jets that also starts the idle
 * sound's fade.
 */
#pragma once

#include "game/character/combat/api/skydive_gadgets.h"
#include "game/data/api/item_configs.h"

namespace platform {
class AudioSource;
class ParticleSystem;
} // namespace platform

namespace game {

// Animator and sounds are optional, so Animator() can return null, while Config() needs a config
// to have been set.
class SkydiveGadgetItem : public Component, public ISkydiveGadgetItem {
public:
    const SkydiveGadgetConfig& Config() const override { return *m_config; }
    Transform& Root() const override { return Object(); }
    platform::Animator* Animator() const override { return m_animator; }

    void Activate() override { Object().SetActive(true); }
    void Deactivate() override { Object().SetActive(false); }
    void SetForwardDirectionFactor01(float factor) override;

    void Describe(Fields& fields) override;

protected:
    // Protected because the jet variant fades this sound in and scales its thrust by the volume.
    Ref<AudioSource> m_soundIdle;

private:
    const SkydiveGadgetConfig* m_config = nullptr;
    Ref<AudioSource> m_soundForward;
    Ref<platform::Animator> m_animator;
};

/// A gadget with jets, whose flames follow the volume of its idle sound.
class SkydiveGadgetSkinJetItem final : public SkydiveGadgetItem, public ISkydiveJetsGadget {
public:
    void SetForwardDirectionFactor01(float factor) override;
    void EnableJets(bool enable) override;

    void Describe(Fields& fields) override;

private:
    Sequence FadeIdleSoundIn();

    std::vector<Ref<GameObject>> m_jets;
    std::vector<Ref<ParticleSystem>> m_burnEffects;
    std::vector<Ref<ParticleSystem>> m_glowEffects;
    // Each pair is the range for a thrust from 0 to 1. These defaults stand when the optional
    // fields are not given.
    float m_glowMinSpeed = 26.67f;
    float m_glowMaxSpeed = 60;
    float m_burnMinSpeed = 14.23f;
    float m_burnMaxSpeed = 32;
};

} // namespace game
