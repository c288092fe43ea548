#pragma once

#include "game/ai/api/achievable_checker.h"

#include "game/core/prelude.h"
#include "platform/navigation/nav_path.h"

namespace game {

/// Whether a bot can walk to one target, as last worked out.
struct AchievableInfo {
    /// Unscaled time of the latest check; 0 for never.
    float CheckTime = 0;
    bool IsAchievable = false;
    /// Holds the answer until the walkable surface changes.
    bool IsLockedForNextCheck = false;

    bool GetOrUpdateAchievable(Vector3 agentPos, Vector3 targetPos, NavPath& path, float delay, bool lockOption,
                               bool force, bool useCustomDist, float customDist);
    bool IsReadyToNextCheck(float delay) const { return IsAchievable || DelayIsLeft(delay); }
    bool DelayIsLeft(float delay) const;
};

} // namespace game
