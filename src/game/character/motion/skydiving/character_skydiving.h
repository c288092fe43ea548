#pragma once

#include "game/character/combat/api/skydive_gadgets.h"
#include "game/character/motion/api/animation_events.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/character/motion/api/character_skydiving_config.h"
#include "game/core/values/observable_value.h"

namespace game {

class CharacterMovement;

/// Carries a character from the drop platform to the ground: a fall, a dive, then a glide. Every client times the
/// stages and feels for the ground; only the one that drives the character steers.
class CharacterSkydiving final : public Component, public ICharacterSkydiving {
public:
    ObservableValue<bool> IsDive;
    ObservableValue<bool> IsGlider;
    ObservableValue<bool> IsGliderControlReady;
    ObservableValue<bool> IsSpeedMode;
    Event<> OnEndSkydivingEvent;

    void Bind(ICharacterHandler& character, CharacterMovement& movement, const CharacterSkydivingConfig& config);
    /// Loads the gadget that the character's record names.
    void Prepare() { m_cache->Prepare(*m_character); }
    /// Without one, the character glides on nothing.
    bool TrySetSkydivingGadget(const SkydiveGadgetConfig* config);
    /// In the late step.
    void OnUpdate();
    void OnFixedUpdate();

    bool IsSkydiving() const override { return m_isSkydiving; }
    /// Also in a mode that has no skydive.
    bool SkydiveCompleted() const { return m_isCompleted; }
    ISkydiveGadgetItem* SkydiveGadget() const { return m_gadget; }
    bool TryStartSkydiving() override;
    bool TryStopSkydiving();

private:
    Sequence OpenGlider();
    void OnAnimEvent(AnimationEvents event);
    Sequence ActOnStaggered(AnimationEvents event);

    Vector2 ObservedDirection() const;
    float TargetSpeed(Vector2 direction) const;
    void Fly(Vector2 direction);
    void EaseCamera();

    Ref<ICharacterHandler> m_character;
    Ref<CharacterMovement> m_movement;
    Ref<ISkydiveGadgetsCache> m_cache;
    Ref<ISkydiveGadgetItem> m_gadget;
    const CharacterSkydivingConfig* m_config = nullptr;
    Vector3 m_latestPosition;
    float m_speed = 0;
    bool m_isSkydiving = false;
    bool m_isCompleted = false;
};

} // namespace game
