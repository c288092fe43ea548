#pragma once

#include "game/core/prelude.h"
#include "platform/scene/layers.h"

namespace game {

/// How a character walks, jumps and falls, in metres, seconds and degrees.
struct CharacterMovementConfig final : DataAsset {
    // Both count in half heights of the capsule.
    float slopeForce = 3;
    float slopeForceRayLength = 1.5f;

    /// Crouched.
    float moveSpeed = 2;
    /// Aiming down the sight.
    float moveTargetedSpeed = 1.4f;
    float runSpeed = 5.335f;
    float sprintSpeed = 6.7f;
    /// How long a sprint must be asked for before it starts.
    float transitionJogToRunDuration = 1.5f;
    float speedChangeRate = 10;
    float rotationSpeedY = 2.1f;
    float rotationSmoothingY = 30;

    float jumpHeight = 1.2f;
    /// The time on the ground between two jumps.
    float jumpTimeout = 0.5f;
    /// A ceiling ends the rise.
    bool jumpCanceling = false;
    bool fallDamage = true;
    float fallDamageMultiplier = 1;
    float safeFallDistance = 3;
    /// The fall that costs 100 points.
    float deathFallDistance = 15;
    float gravity = -15;

    // The capsule around the feet that feels for the ground.
    float heightCapsule = 0.35f;
    float offsetCapsule = 0.14f;
    float radiusCapsule = 0.35f;
    LayerMask groundLayers;

    float standColliderHeight = 1.7f;
    float crouchColliderHeight = 1.2f;

    void Describe(Fields& fields) override;
};

using ICharacterMovementConfig = const CharacterMovementConfig;

} // namespace game
