/*
 * Lists the settings that character movement runs on, each under the name by which it is looked
 * up, and marks all of them as optional.
 */
#include "game/character/motion/api/character_movement_config.h"

namespace game {

void CharacterMovementConfig::Describe(Fields& fields) {
    fields.Optional("slopeForce", slopeForce);
    fields.Optional("slopeForceRayLength", slopeForceRayLength);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("moveTargetedSpeed", moveTargetedSpeed);
    fields.Optional("runSpeed", runSpeed);
    fields.Optional("sprintSpeed", sprintSpeed);
    fields.Optional("transitionJogToRunDuration", transitionJogToRunDuration);
    fields.Optional("speedChangeRate", speedChangeRate);
    fields.Optional("rotationSpeedY", rotationSpeedY);
    fields.Optional("rotationSmoothingY", rotationSmoothingY);
    fields.Optional("jumpHeight", jumpHeight);
    fields.Optional("jumpTimeout", jumpTimeout);
    fields.Optional("jumpCanceling", jumpCanceling);
    fields.Optional("fallDamage", fallDamage);
    fields.Optional("fallDamageMultiplier", fallDamageMultiplier);
    fields.Optional("safeFallDistance", safeFallDistance);
    // Divides the height of a fall to get its damage, so it must not be zero: 5 against 10 gives
    // half the deadly damage before the multiplier.
    fields.Optional("deathFallDistance", deathFallDistance);
    // Expected to be negative, since the jump speed is the square root of jumpHeight * -2 *
    // gravity.
    fields.Optional("gravity", gravity);
    fields.Optional("heightCapsule", heightCapsule);
    fields.Optional("offsetCapsule", offsetCapsule);
    fields.Optional("radiusCapsule", radiusCapsule);
    fields.Optional("groundLayers", groundLayers);
    fields.Optional("standColliderHeight", standColliderHeight);
    fields.Optional("crouchColliderHeight", crouchColliderHeight);
}

} // namespace game
