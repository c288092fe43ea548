#pragma once

#include "game/core/prelude.h"

namespace game::AiDifficulty {

/// From 0 for a newcomer's bots to 1 for the normal ones, as the battles go from the lower bound to the upper. An upper
/// bound of 0 always gives 0, and a negative one 1.
inline float GetDifficultyFactor(int battles, int lowerBound, int upperBound) {
    if (upperBound < 0)
        return 1;
    const int first = std::max(lowerBound, 1);
    return upperBound > first ? Clamp01(static_cast<float>(battles - first) / static_cast<float>(upperBound - first))
                              : 0;
}

} // namespace game::AiDifficulty
