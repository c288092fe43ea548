/*
 * Blends bot difficulty presets and declares the settings of the sight and hearing sensors. A
 * factor between 0 and 1 chooses a mix of the two authored presets, while the `Describe` methods
 * give the fields their names and ranges and add checks for values that would leave a bot unable
 * to act or see properly.
 */
#include "game/ai/api/ai_configs.h"

#include "game/ai/api/ai_difficulty.h"

namespace game {

AiDifficultyPresset AiDifficultyPresset::Lerp(const AiDifficultyPresset& a, const AiDifficultyPresset& b, float t) {
    t = Clamp01(t);
    return {
        .NormalSightSpeedMultiplier = platform::Lerp(a.NormalSightSpeedMultiplier, b.NormalSightSpeedMultiplier, t),
        .CombatSightSpeedMultiplier = platform::Lerp(a.CombatSightSpeedMultiplier, b.CombatSightSpeedMultiplier, t),
        .MaxPermissibleAngleToTargetForFire =
            platform::Lerp(a.MaxPermissibleAngleToTargetForFire, b.MaxPermissibleAngleToTargetForFire, t),
        .QueueFireDurationMultiplier = platform::Lerp(a.QueueFireDurationMultiplier, b.QueueFireDurationMultiplier, t),
    };
}

void AiDifficultyPresset::Describe(Fields& fields) {
    fields.Required("normalSightSpeedMultiplier", NormalSightSpeedMultiplier, k_positive);
    fields.Required("combatSightSpeedMultiplier", CombatSightSpeedMultiplier, k_positive);
    fields.Required("maxPermissibleAngleToTargetForFire", MaxPermissibleAngleToTargetForFire, Between(0, 180));
    fields.Required("queueFireDurationMultiplier", QueueFireDurationMultiplier, k_notNegative);
    fields.Check(NormalSightSpeedMultiplier > 0 && CombatSightSpeedMultiplier > 0,
                 "a bot that cannot turn cannot look at anything");
    // The range declared for this angle has 0 as its lower end, so zero needs a check of its own.
    fields.Check(MaxPermissibleAngleToTargetForFire > 0, "a bot needs some leeway to ever fire");
}

float AiDifficultyConfig::GetDifficultyFactor(int battles, int lowerBound, int upperBound) const {
    return AiDifficulty::GetDifficultyFactor(battles, lowerBound, upperBound);
}

// At or beyond either end the authored preset is returned as it stands; only a factor strictly
// between 0 and 1 is blended, with higher factors closer to `normal`.
AiDifficultyPresset AiDifficultyConfig::GetDifficultyPresset(float factor) const {
    if (factor <= 0)
        return noob;
    if (factor >= 1)
        return normal;
    return AiDifficultyPresset::Lerp(noob, normal, factor);
}

void AiDifficultyConfig::Describe(Fields& fields) {
    fields.Required("noob", noob);
    fields.Required("normal", normal);
}

void SightSensorSettings::Describe(Fields& fields) {
    fields.Optional("horizontalAngle", horizontalAngle, Between(0, 360));
    fields.Optional("verticalAngle", verticalAngle, Between(0, 360));
    fields.Optional("viewDistance", viewDistance, k_positive);
    fields.Optional("environmentLayerMask", environmentLayerMask);
    fields.Optional("toCheckBuildingModuleLayerMask", toCheckBuildingModuleLayerMask);
}

void HearingSensorSettings::Describe(Fields& fields) {
    fields.Optional("memoryDuration", memoryDuration, k_notNegative);
}

void AiSensorsConfig::Describe(Fields& fields) {
    fields.Optional("sightSensor", sightSensor);
    fields.Optional("hearingSensor", hearingSensor);
    fields.Check(sightSensor.environmentLayerMask != LayerMask{}, "bots would see through every wall");
    fields.Check(!sightSensor.toCheckBuildingModuleLayerMask.Contains(LayerNamed("Building")),
                 "a building piece would hide itself from sight");
}

} // namespace game
