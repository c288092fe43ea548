#pragma once

#include "platform/base/random.h"

namespace game {

/// Chooses among a mode's levels at random, but not the same one too often in a row.
class LevelHistory {
public:
    int Choose(int levelCount, platform::Random& random);
    void MarkAsUsed(int levelId);

private:
    int m_latestLevelId = -1;
    int m_timesInARow = 0;
};

} // namespace game
