/*
 * Picks random levels while limiting repeats; Choose only reads the history, so the caller must
 * report the level played through MarkAsUsed.
 */
#include "game/match/modes/base/level_history.h"

namespace game {
namespace {

constexpr int k_maxTimesInARow = 3;
constexpr int k_maxPicks = 20;

} // namespace

int LevelHistory::Choose(int levelCount, platform::Random& random) {
    if (levelCount < 2)
        return 0;
    for (int pick = 0; pick < k_maxPicks; ++pick) {
        const int levelId = random.Range(0, levelCount);
        // After level 2 was used three times in a row, a fourth 2 is drawn again.
        if (levelId != m_latestLevelId || m_timesInARow < k_maxTimesInARow)
            return levelId;
    }
    // When every pick hit the same level, the limit is dropped, so the loop cannot run forever.
    m_timesInARow = 0;
    return random.Range(0, levelCount);
}

void LevelHistory::MarkAsUsed(int levelId) {
    m_timesInARow = levelId == m_latestLevelId ? m_timesInARow + 1 : 1;
    m_latestLevelId = levelId;
}

} // namespace game
