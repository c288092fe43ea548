#pragma once

#include "game/core/prelude.h"

namespace game {

class BuildingModuleDetectableEntity;
class ICharacterHandler;
struct CharacterMovementConfig;

/// A character's ground locomotion, as the rest of the game sees it.
class ICharacterMovement {
public:
    /// Raised on every copy.
    Event<bool> OnChangeGroundStateEvent;
    Event<bool> OnSprintStateChangedEvent;
    /// The points that a landing costs; raised where the character is driven.
    Event<float> OnFallDamageEvent;

    /// Degrees for a unit of look input, and the rate at which the body follows.
    virtual float RotationSpeedY() const = 0;
    virtual float RotationSmoothingY() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsCrouch() const = 0;
    virtual bool IsSprint() const = 0;
    /// The jump is asked for, and the character has stood long enough since the last one.
    virtual bool JumpAllowed() const = 0;
    virtual bool IsGroundedOnPiece() const = 0;
    /// Null off a built piece, and on one without a part that bots can see.
    virtual BuildingModuleDetectableEntity* GroundedPiece() const = 0;
    /// Between the ground's normal and the way the character faces: 90 on flat ground.
    virtual float SlopeAngle() const = 0;
    /// Where this frame's step in that direction would take the character, for bots that plan their way. Moves nothing.
    virtual Vector3 CalculateNextPositionFromInputVector(Vector2 moveDirection) const = 0;
    /// A death switches the character's capsule off, and a revive on again.
    virtual void EnableCollider(bool enable) = 0;
    /// A jump heard on this client: one of the jump sounds, not the one played last.
    virtual void PlayJumpSound() = 0;

    virtual void Bind(ICharacterHandler& character, const CharacterMovementConfig& config) = 0;
    virtual void OnUpdate() = 0;
    /// In the late step, after the aim assist's.
    virtual void OnPostUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    /// Starts afresh from where the character now stands.
    virtual void ResetTransforms() = 0;

protected:
    ~ICharacterMovement() = default;
};

} // namespace game
