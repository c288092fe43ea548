/*
 * Pairs each tunable value of the aiming configuration with a text key and hands both to a
 * `Fields` object, which can then reach the values by name.
 */
#include "game/character/combat/api/character_aiming_config.h"

namespace game {

// The keys are plain strings, so renaming a member leaves its key as it was, and a new member
// stays unknown to `fields` until it gets a line here.
void CharacterAimingConfig::Describe(Fields& fields) {
    fields.Optional("durationFovChange", durationFovChange);
    fields.Optional("durationTransitionToRelaxedPose", durationTransitionToRelaxedPose);
    fields.Optional("aimAssistLayers", aimAssistLayers);
    fields.Optional("aimAssistObstaclesLayers", aimAssistObstaclesLayers);
    fields.Optional("aimAssistMinRange", aimAssistMinRange);
    fields.Optional("aimAssistMaxRange", aimAssistMaxRange);
    fields.Optional("aimAssistDelayTargeting", aimAssistDelayTargeting);
    fields.Optional("aimAssistStaticDirectionInfluence", aimAssistStaticDirectionInfluence);
    fields.Optional("aimAssistStaticDirectionInfluenceEnableSpeed", aimAssistStaticDirectionInfluenceEnableSpeed);
    fields.Optional("aimAssistStaticDirectionInfluenceSniperMultiplier",
                    aimAssistStaticDirectionInfluenceSniperMultiplier);
    // Mind the spelling: the axis letter comes before "Influence" in these two keys, but after it
    // in the sniper multiplier and disable speed keys.
    fields.Optional("aimAssistUserInputXInfluence", aimAssistUserInputXInfluence);
    fields.Optional("aimAssistUserInputYInfluence", aimAssistUserInputYInfluence);
    fields.Optional("aimAssistUserInputInfluenceXSniperMultiplier", aimAssistUserInputInfluenceXSniperMultiplier);
    fields.Optional("aimAssistUserInputInfluenceYSniperMultiplier", aimAssistUserInputInfluenceYSniperMultiplier);
    fields.Optional("aimAssistUserInputInfluenceXDisableSpeed", aimAssistUserInputInfluenceXDisableSpeed);
    // With the default constant curve, sideways input halfway to the edge (0.5) still counts in
    // full (1).
    fields.Optional("aimAssistAntiUserInputOnCapsuleEdgeCurve", aimAssistAntiUserInputOnCapsuleEdgeCurve);
    // The header marks the values from here down as unread, so the flag at the end does not switch
    // the curve above.
    fields.Optional("aimLayers", aimLayers);
    fields.Optional("aimAssistUserInputInfluenceYDisableSpeed", aimAssistUserInputInfluenceYDisableSpeed);
    fields.Optional("aimAssistUseAntiUserInputOnCapsuleEdge", aimAssistUseAntiUserInputOnCapsuleEdge);
}

} // namespace game
