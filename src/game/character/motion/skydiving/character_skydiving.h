#pragma once

#include "game/character/combat/api/skydive_gadgets.h"
#include "game/character/motion/api/animation_events.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/character/motion/api/character_skydiving_config.h"
#include "game/character/motion/camera_shake.h"

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

namespace game {

class CharacterMovement;

/// Carries a character from the drop platform to the ground: a fall, a dive, then a glide. Every client times the
/// stages and feels for the ground; only the one that drives the character steers and hears the wind.
class CharacterSkydiving final : public Component, public ICharacterSkydiving {
public:
    void Bind(ICharacterHandler& character, const CharacterSkydivingConfig& config) override;
    void Prepare() override;
    bool TrySetSkydivingGadget(const SkydiveGadgetConfig* config) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

    bool SkydiveCompleted() const override { return m_isCompleted; }
    ISkydiveGadgetItem* SkydiveGadget() const override { return m_gadget; }
    bool TryStartSkydiving() override;
    bool TryStopSkydiving() override;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    Sequence OpenGlider();
    void OnAnimEvent(AnimationEvents event);
    Sequence ActOnStaggered(AnimationEvents event);
    void ThrowGadget();

    Vector2 ObservedDirection() const;
    float TargetSpeed(Vector2 direction) const;
    void Fly(Vector2 direction);
    void EaseCamera();
    void PlayWind();
    void SetSpeedShake(bool enable) { m_speedModeShaker.Set(enable); }

    Ref<AudioSource> m_soundStrongWind;
    /// The wind's authored volume, reached at full speed.
    float m_windVolume = 1;

    Ref<ICharacterHandler> m_character;
    Ref<CharacterMovement> m_movement;
    Ref<ISkydiveGadgetsCache> m_cache;
    Ref<ISkydiveGadgetItem> m_gadget;
    const CharacterSkydivingConfig* m_config = nullptr;
    CameraShake m_speedModeShaker;
    SequenceHandle m_transitionToGliderProcessing;
    Vector3 m_latestPosition;
    Vector3 m_lastDumpedOffsetRotation;
    float m_speed = 0;
    bool m_isCompleted = false;
};

} // namespace game
