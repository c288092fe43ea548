/*
 * Hands the tunable values of CharacterCameraConfig to a Fields visitor, pairing a text key with
 * the member that it fills. All are registered as optional, and no value is computed or checked
 * here, so ranges and relations between fields are left to the code that reads them.
 */
#include "game/character/combat/api/character_camera_config.h"

namespace game {

// Each key spells the name of its member exactly. The compiler does not compare the two, so a
// renamed member must keep its old key if existing data is still to reach it.
void CharacterCameraConfig::Describe(Fields& fields) {
    fields.Optional("nearClipPlane", nearClipPlane);
    fields.Optional("farClipPlane", farClipPlane);
    fields.Optional("defaultFov", defaultFov);
    fields.Optional("depth", depth);
    fields.Optional("cullingMask", cullingMask);
    fields.Optional("followSpeed", followSpeed);
    fields.Optional("rotationSpeedX", rotationSpeedX);
    fields.Optional("rotationSmoothingX", rotationSmoothingX);
    fields.Optional("initialRotationX", initialRotationX);
    fields.Optional("minRotationX", minRotationX);
    fields.Optional("maxRotationX", maxRotationX);
    fields.Optional("stabilizationSpeed", stabilizationSpeed);
    // Distance and both offsets come in threes, for looking up, level and down, the shape that
    // CharacterCamera::ByPitch takes. A new quantity that varies with pitch needs all three.
    fields.Optional("upLookDistance", upLookDistance);
    fields.Optional("centerLookDistance", centerLookDistance);
    fields.Optional("downLookDistance", downLookDistance);
    fields.Optional("upLookOffsetPosX", upLookOffsetPosX);
    fields.Optional("upLookOffsetPosY", upLookOffsetPosY);
    fields.Optional("centerLookOffsetPosX", centerLookOffsetPosX);
    fields.Optional("centerLookOffsetPosY", centerLookOffsetPosY);
    fields.Optional("downLookOffsetPosX", downLookOffsetPosX);
    fields.Optional("downLookOffsetPosY", downLookOffsetPosY);
    fields.Optional("targetHeight", targetHeight);
    fields.Optional("offsetCrouchHeight", offsetCrouchHeight);
    fields.Optional("stateToCrouchDamp", stateToCrouchDamp);
    fields.Optional("multiplierOfDistanceForSkydiveMode", multiplierOfDistanceForSkydiveMode);
    fields.Optional("speedFactorOfDistanceForSkydiveMode", speedFactorOfDistanceForSkydiveMode);
    fields.Optional("skydivingFovMin", skydivingFovMin);
    fields.Optional("skydivingFovMax", skydivingFovMax);
    fields.Optional("collisionLayers", collisionLayers);
    fields.Optional("sphereColliderRadius", sphereColliderRadius);
    fields.Optional("minDistanceToDisableDrawPlayer", minDistanceToDisableDrawPlayer);
    fields.Optional("speedLerpToCollision", speedLerpToCollision);
    fields.Optional("speedLerpFromCollision", speedLerpFromCollision);
    fields.Optional("killCamDistanceOffset", killCamDistanceOffset);
    fields.Optional("killCamHeightOffset", killCamHeightOffset);
    fields.Optional("killCamLookOffset", killCamLookOffset);
    // Position and rotation each have their own speed and threshold, so tuning one leaves the
    // other as it was.
    fields.Optional("killCamPositionLerpSpeed", killCamPositionLerpSpeed);
    fields.Optional("killCamRotationLerpSpeed", killCamRotationLerpSpeed);
    fields.Optional("killCamPositionThreshold", killCamPositionThreshold);
    fields.Optional("killCamRotationThreshold", killCamRotationThreshold);
}

} // namespace game
