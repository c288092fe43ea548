#pragma once

#include "game/character/core/stats/character_stats.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_movement_config.h"
#include "game/character/motion/camera_shake.h"
#include "game/character/motion/input/character_input_manager.h"
#include "game/character/motion/skydiving/character_skydiving.h"
#include "game/world/api/built_pieces.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/rooms/remote_call.h"

namespace game {

class IAimAssist;
class ICharacterHandler;

/// Turns a character's input into steps, turns, jumps and falls. Only the client that drives it simulates; the other
/// copies are told whether it is grounded, sprints or crouches.
class CharacterMovement final : public NetworkComponent, public ICharacterMovement {
public:
    void Bind(ICharacterHandler& character, const CharacterMovementConfig& config) override;
    void OnUpdate() override;
    void OnPostUpdate() override;
    void OnFixedUpdate() override;
    /// Asks for a turn, which the body follows at that rate.
    void TurnBy(float degrees, float smoothing);
    void ResetTransforms() override;

    const CharacterMovementConfig& Config() const { return *m_config; }
    CharacterController& CC() const { return *m_cc; }
    float RotationSpeedY() const override { return m_config->rotationSpeedY; }
    float RotationSmoothingY() const override { return m_config->rotationSmoothingY; }
    bool IsGrounded() const override { return m_grounded; }
    bool IsFalling() const { return m_takeOffHeight.has_value(); }
    bool JumpAllowed() const override { return Input().jump && m_jumpTimeoutDelta <= 0; }
    bool IsSprint() const override { return m_isSprint; }
    bool IsCrouch() const override { return m_isCrouch; }
    void SetIsCrouch(bool isCrouch);
    float Speed() const { return m_speed; }
    float SlopeAngle() const override;
    Vector3 CalculateNextPositionFromInputVector(Vector2 moveDirection) const override;
    bool IsGroundedOnPiece() const override { return m_groundedPiece.has_value(); }
    BuildingModuleDetectableEntity* GroundedPiece() const override {
        return m_groundedPiece ? m_groundedPiece->Get() : nullptr;
    }
    void EnableCollider(bool enable) override { m_cc->SetEnabled(enable); }
    void PlayJumpSound() override;
    /// A slow sway of the camera for a sprint. Nothing asks for it yet: whether a sprint should sway is a matter of
    /// feel.
    void SetSprintShake(bool enable);

    void Describe(Fields& fields) override;

private:
    const InputSnapshot& Input() const;
    Vector2 MoveInput() const;
    const IAimAssist* ActiveAimAssist() const;
    bool IsSuspended() const;
    bool IsAimingDownSight() const;
    bool IsWeaponBusy() const;
    bool MaySprint() const;
    float GaitSpeed() const;
    /// Of what the ground capsule around the feet overlaps, besides the character's own.
    bool TouchesGround(std::span<Collider*> found, Vector3 center, Vector3 reach, QueryFilter filter);
    /// Snaps a character onto a staircase that has just been built under it.
    void OnSetupPlace(PlaceInstantiatedHandle& place);
    /// Of the first hit of the ray down from the feet.
    bool StandsOnSlope(const std::optional<RaycastHit>& hit);

    void FitCapsule();
    void FollowGround();
    void Land();
    void Jump();
    void ApplyGravity();
    void Turn();
    void UpdateSprint();
    void Move();

    void SetGrounded(bool grounded);
    void SetIsSprint(bool isSprint);
    RemoteCall<&CharacterMovement::SetGrounded> m_groundedCall{this, "OnIsGroundedChangeRPC", From::Owner};
    RemoteCall<&CharacterMovement::SetIsSprint> m_sprintCall{this, "OnIsSprintChangeRPC", From::Owner};
    RemoteCall<&CharacterMovement::SetIsCrouch> m_crouchCall{this, "OnIsCrouchChangeRPC", From::Owner};

    Ref<CapsuleCollider> m_lootDetectorCapsule;
    Ref<CapsuleCollider> m_aimDetectorCapsule;
    CameraShake m_sprintShake;
    int m_lastPlayedJumpAudioClipId = -1;

    Ref<CharacterController> m_cc;
    Ref<ICharacterHandler> m_character;
    // The siblings that the handler finds on the same object, asked through their own types: each step asks for the
    // input, the life and the skydive several times.
    Ref<CharacterInputManager> m_inputManager;
    Ref<CharacterStats> m_stats;
    Ref<CharacterSkydiving> m_skydiving;
    const CharacterMovementConfig* m_config = nullptr;

    // What the last physics step found.
    bool m_touchesGround = false;
    /// Empty off a built piece.
    std::optional<Ref<BuildingModuleDetectableEntity>> m_groundedPiece;
    std::optional<Vector3> m_fixedPosition;
    bool m_isOnSlope = false;
    /// The slope's normal under the last step that found one, and which way the body faced then: the angle between
    /// them is read only while building, and is worked out then.
    struct SlopeFacing {
        Vector3 normal;
        Quaternion facing;
    };
    std::optional<SlopeFacing> m_slope;

    bool m_grounded = false;
    bool m_isSprint = false;
    bool m_isCrouch = false;
    float m_speed = 0;
    float m_verticalVelocity = 0;
    float m_jumpTimeoutDelta = 0;
    float m_sprintTimeoutDelta = 0;
    /// Empty unless it has left the ground on foot, so that neither a spawn nor a skydive counts as a fall.
    std::optional<float> m_takeOffHeight;
    Quaternion m_targetRot;
    Quaternion m_currentRot;
};

} // namespace game
