/*
 * Declares an animator that serves both as the character's animator and as its override
 * controller, with the calls for weapons and kits sent to one of two skeletons. Bind connects it
 * to a character, after which OnLateUpdate is to run once a frame to combine the skeletons.
 */
#pragma once

#include "game/character/motion/api/character_animator.h"
#include "game/character/motion/api/override_animator_controller.h"
#include "platform/animation/animator.h"

namespace game {

class CharacterMovement;
class CharacterSkydiving;
class ICharacterHandler;

/// Poses a stand-in. Actions play on a second skeleton, whose upper body is blended over the first.
class StandInAnimator final : public Component, public ICharacterAnimator, public IOverrideAnimatorController {
public:
    IAnimationEventsReceiver baseEvents;
    IAnimationEventsReceiver overrideEvents;

    void Bind(ICharacterHandler& character);
    void OnLateUpdate();

    Animator& SkinAnimator() const override { return *m_skin; }
    // Shots play on the skin itself, so they aren't subject to m_actionWeight; melee blows play on
    // the second skeleton and are blended in.
    void OnRaycastWeaponFire(const RaycastWeaponConfig& weapon) override { m_skin->Play(weapon.fireAnimCharacterName); }
    void OnMeleeWeaponFire(const MeleeWeaponConfig& weapon) override { m_actions->Play(weapon.fireAnimCharacterName); }
    void OnRaycastWeaponStartClipReloading(const RaycastWeaponClipReloadConfig& reload) override {
        m_actions->Play(reload.reloadAnimCharacterName);
    }
    void OnRaycastWeaponStartInsertReloading(const RaycastWeaponInsertReloadConfig& reload, int) override {
        m_actions->Play(reload.reloadingSequenceCharacterName);
    }
    void EnableLoopInOverrideAnimator(bool loop) override { m_actions->SetBool("loop", loop); }
    void OnStartUsingKit(const std::string& useKitAnimName) override { m_actions->Play(useKitAnimName); }
    // Goes back to the held weapon, which plays its equip animation again.
    void OnCompletedUsingKit(const KitUsingData&) override { StartHolding(); }
    const AnimationData* GetAnimationData(const std::string& name) const override;
    const SequenceData* GetSequenceData(const std::string&) const override { return nullptr; }

    void Describe(Fields& fields) override;

private:
    void StartHolding();
    void LetRagdollFall(bool fall);
    void BlendActionIn();

    // Shows the base pose, and receives the blended result on its upper-body bones.
    Ref<Animator> m_skin;
    Ref<Animator> m_actions;
    Ref<ICharacterHandler> m_character;
    Ref<CharacterMovement> m_movement;
    Ref<CharacterSkydiving> m_skydiving;
    /// Each bone of the upper body, and its twin.
    std::vector<std::pair<Ref<Transform>, Ref<Transform>>> m_bones;
    // Mutable because the const GetAnimationData fills it. Callers hold pointers into it, so
    // entries must not be erased.
    mutable std::map<std::string, AnimationData> m_animations;
    // Share of the action's pose in the upper body, from 0 (skin alone) to 1 (action alone).
    float m_actionWeight = 0;
};

} // namespace game
