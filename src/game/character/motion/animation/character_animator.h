#pragma once

#include "game/character/combat/api/character_aiming.h"
#include "game/character/motion/animation/override_animator_controller.h"
#include "game/character/motion/animation/override_transforms_from_to.h"
#include "game/character/motion/api/character_animator.h"
#include "platform/rooms/remote_call.h"

namespace platform {
class MultiPositionConstraint;
class RigBuilder;
} // namespace platform

namespace game {

struct CharacterData;

/// Turns what a character does (its movement, aim, weapon, kits, flight and life) into the parameters of its skin and
/// logic animators, leans it into a sprint, and starts its actions on the override skeleton. A parameter is written
/// only when it changes, so that a character at rest writes next to nothing.
class CharacterAnimator final : public NetworkComponent, public ICharacterAnimator {
public:
    static constexpr float EPSILON = 0.001f;
    static constexpr float VECTOR_EPSILON_SQR = 0.0001f;

    ICharacterHandler* CharacterHandler() const override { return m_character; }
    const CharacterAnimatorConfig* Config() const override { return m_config; }
    Animator& SkinAnimator() const override { return *m_skinAnimator; }
    Animator& LogicAnimator() const override { return *m_logicAnimator; }
    game::OverrideAnimatorController& OverrideAnimatorController() const override {
        return *m_overrideAnimatorController;
    }
    Transform& AnimatorTransform() const override;

    ICharacterAnimator& Bind(ICharacterHandler& character, const CharacterAnimatorConfig& config) override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void OnMeleeWeaponFire(const MeleeWeaponConfig& weapon) override;
    void OnRaycastWeaponFire(const RaycastWeaponConfig& weapon) override;
    void OnRaycastWeaponStartClipReloading(const RaycastWeaponClipReloadConfig& reload) override;
    void OnRaycastWeaponStartInsertReloading(const RaycastWeaponInsertReloadConfig& reload, int shells) override;
    void EnableLoopInOverrideAnimator(bool loop) override;
    void CancelJump() override;
    const AnimationData* OnStartUsingKit(const std::string& useKitAnimName) override;
    void OnCompletedUsingKit(const KitUsingData& use) override;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;

    void OnChangeCurrentWeapon(CharacterData*, const WeaponConfig* weapon);
    void OnDeath();
    void OnRevive();
    /// Death hands the body to the ragdoll, and a revive takes it back.
    void EnableAnimators(bool enable);
    void OnBuildingModeChanged(bool active);
    void PlayAnim(const std::string& animName);

    // The steps of a frame, in order.
    void UpdateWeaponPose(float deltaTime);
    Vector2 MoveDirection(bool isLocal);
    void UpdateRigWeight(bool isSkydiving, float deltaTime);
    void UpdateInput(Vector2 move, float velocityMoving, float smoothTime, float deltaTime);
    void UpdateSprintWeights(bool isSprint, float deltaTime);
    void UpdateForwardLean(bool isSprint, float deltaTime);
    void UpdateJump(bool isLocal);
    void UpdateBodyPose(bool isCrouch, float deltaTime);
    void UpdateAimPose(bool isSprint);
    void UpdateGunBoneConstraint();
    void UpdateStopTransitions(float velocityMoving, float deltaTime);

    void StartAimPoseTransition(AimPose from, AimPose to);
    Sequence ChangeAimPose(AimPose from, AimPose to);
    Sequence MarkJumpLater(bool enabled);

    /// On both animators.
    void WriteFloat(AnimatorId id, float value);
    void WriteBool(AnimatorId id, bool value);
    /// Writes `value` and keeps it in `last` when it differs from `last` by more than `EPSILON`.
    bool WriteIfChanged(float& last, AnimatorId id, float value);
    bool WriteIfChanged(bool& last, AnimatorId id, bool value);

    void OnJumpRPC(bool enabled);
    void OnCancelJumpRPC();
    RemoteCall<&CharacterAnimator::OnJumpRPC> m_jumpCall{this, "OnJumpRPC", From::Owner};
    RemoteCall<&CharacterAnimator::OnCancelJumpRPC> m_cancelJumpCall{this, "OnCancelJumpRPC", From::Owner};

    Ref<RigBuilder> m_rigBuilder;
    Ref<Animator> m_skinAnimator;
    Ref<Animator> m_logicAnimator;
    Ref<game::OverrideAnimatorController> m_overrideAnimatorController;
    /// A part of the body that its own animator poses, such as a head; most characters have none.
    Ref<OverrideTransformsFromTo> m_headPartOverride;
    Ref<MultiPositionConstraint> m_ikGunBonePositionConstraint;

    Ref<ICharacterHandler> m_character;
    const CharacterAnimatorConfig* m_config = nullptr;
    Ref<Transform> m_actorRoot;

    AimPose m_lastAimPose = AimPose::Relaxed;
    SequenceHandle m_changeAimPoseProcessing;
    Vector2 m_inputDirectionVelocity;
    Vector2 m_lastInputDirectionDamped;
    Vector2 m_lastMoveDirection;
    float m_bodyPoseVelocity = 0;
    float m_bodyPose = 0;
    float m_aimPoseValue = 0;
    // Each stop flag, and what was last written of it.
    std::array<bool, 4> m_stopDirMove{};
    std::array<bool, 4> m_lastStopDirMove{};
    float m_lastCurrentRotX = 0;
    float m_saveValueStopActionDirectionTimer = 0;
    float m_lastVelocity = 0;
    float m_lastVelocityMoving = 0;
    Vector3 m_latestPosition;
    float m_weaponPoseValue = 0;
    int64_t m_lastSyncJumpFrame = -1;
    bool m_syncJump = false;
    bool m_lastSyncJump = false;
    bool m_lastJump = false;
    float m_forwardRotationAngle = 0;
    float m_sprintWeight = 0;
    float m_jogSpeedWeight = 0;
    float m_aimPoseValueInfluencedSprint = 0;
    float m_lastAimPoseValueInfluencedSprint = 0;
    float m_lastRigWeight = 0;
};

} // namespace game
