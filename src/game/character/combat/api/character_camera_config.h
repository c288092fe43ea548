#pragma once

#include "game/core/prelude.h"
#include "platform/scene/layers.h"

namespace game {

/// Where a character's camera sits and how it moves. "Up", "center" and "down" values blend by the view's pitch.
struct CharacterCameraConfig final : DataAsset {
    float nearClipPlane = 0.22f;
    float farClipPlane = 4000;
    float defaultFov = 55;
    int depth = -1;
    LayerMask cullingMask;

    float followSpeed = 15;
    float rotationSpeedX = 2.1f;
    float rotationSmoothingX = 30;
    float initialRotationX = 5;
    /// In degrees; negative looks up.
    float minRotationX = -80;
    float maxRotationX = 80;
    /// How fast the recoil settles.
    float stabilizationSpeed = 4;

    float upLookDistance = 2;
    float centerLookDistance = 2.5f;
    float downLookDistance = 1.5f;
    float upLookOffsetPosX = 0;
    float upLookOffsetPosY = 0;
    float centerLookOffsetPosX = 0;
    float centerLookOffsetPosY = 0;
    float downLookOffsetPosX = 0;
    float downLookOffsetPosY = 0;
    /// Of the pivot, above the look-around point.
    float targetHeight = -0.157f;
    float offsetCrouchHeight = -0.5f;
    float stateToCrouchDamp = 0.1f;

    float multiplierOfDistanceForSkydiveMode = 1.7f;
    float speedFactorOfDistanceForSkydiveMode = 4;
    float skydivingFovMin = 45;
    float skydivingFovMax = 70;

    LayerMask collisionLayers;
    float sphereColliderRadius = 0.25f;
    float minDistanceToDisableDrawPlayer = 0.1f;
    /// 0 moves at once.
    float speedLerpToCollision = 15;
    float speedLerpFromCollision = 15;

    float killCamDistanceOffset = 3.5f;
    float killCamHeightOffset = 2.5f;
    float killCamLookOffset = 1.5f;
    float killCamPositionLerpSpeed = 8;
    float killCamRotationLerpSpeed = 8;
    float killCamPositionThreshold = 0.05f;
    float killCamRotationThreshold = 1;

    void Describe(Fields& fields) override;
};

using ICharacterCameraConfig = const CharacterCameraConfig;

} // namespace game
