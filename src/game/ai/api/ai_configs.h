#pragma once

#include "game/core/prelude.h"

namespace game {

/// How quickly a bot turns and how freely it shoots, by its difficulty.
struct AiDifficultyPresset {
    float NormalSightSpeedMultiplier = 0;
    float CombatSightSpeedMultiplier = 0;
    /// The bot fires only while its target's visible point lies within this many degrees of its forward.
    float MaxPermissibleAngleToTargetForFire = 0;
    float QueueFireDurationMultiplier = 0;
};

} // namespace game
