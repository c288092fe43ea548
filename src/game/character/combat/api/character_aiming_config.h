#pragma once

#include "game/core/prelude.h"
#include "platform/math/curve.h"
#include "platform/scene/layers.h"

namespace game {

/// The timing of the aim pose, and the reach and strength of the aim assist.
struct CharacterAimingConfig final : DataAsset {
    float durationFovChange = 0.1f;
    float durationTransitionToRelaxedPose = 4;

    LayerMask aimAssistLayers;
    LayerMask aimAssistObstaclesLayers;
    float aimAssistMinRange = 0.5f;
    float aimAssistMaxRange = 30;
    float aimAssistDelayTargeting = 0.15f;

    /// The pull towards the target, and how much it grows in a second.
    float aimAssistStaticDirectionInfluence = 1;
    float aimAssistStaticDirectionInfluenceEnableSpeed = 1;
    float aimAssistStaticDirectionInfluenceSniperMultiplier = 1;

    /// How far the player's own input shifts the aim across the target.
    float aimAssistUserInputXInfluence = 0.92f;
    float aimAssistUserInputYInfluence = 1;
    float aimAssistUserInputInfluenceXSniperMultiplier = 2;
    float aimAssistUserInputInfluenceYSniperMultiplier = 2;
    float aimAssistUserInputInfluenceXDisableSpeed = 1;
    /// The share of sideways input that counts, from the target's axis (0) to its edge (1).
    Curve aimAssistAntiUserInputOnCapsuleEdgeCurve = Curve::Constant(1);

    // Authored, and read by nothing.
    LayerMask aimLayers;
    float aimAssistUserInputInfluenceYDisableSpeed = 0.001f;
    bool aimAssistUseAntiUserInputOnCapsuleEdge = false;

    void Describe(Fields& fields) override;
};

using ICharacterAimingConfig = const CharacterAimingConfig;

} // namespace game
