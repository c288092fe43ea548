#pragma once

// What walking and flying have in common.

#include "game/core/prelude.h"

namespace game {

/// Straight ahead, up to and including the diagonals.
inline bool IsSprintDirection(Vector2 move) {
    constexpr float k_maxSideways = 0.71f;
    constexpr float k_minLength = 0.7f;
    return move.y > 0 && std::abs(move.x) < k_maxSideways && move.Length() > k_minLength;
}

/// This frame's speed on the way to `target`, which it takes at once when the last move came close to it.
inline float EaseSpeed(float speed, float target, Vector3 achievedVelocity, float changeRate) {
    constexpr float k_tolerance = 0.1f;
    constexpr float k_step = 0.001f;
    if (std::abs(achievedVelocity.WithY(0).Length() - target) <= k_tolerance)
        return target;
    return std::nearbyint(Lerp(speed, target, Time::Delta() * changeRate) / k_step) * k_step;
}

} // namespace game
