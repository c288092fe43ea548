#pragma once

#include "game/core/prelude.h"

namespace game {

/// A row of a leaderboard.
struct LeaderboardEntry {
    std::string userId;
    std::string nickname;
    int xp = 0;
    int totalBattles = 0;
    int bestScore = 0;
    int maxWinStreak = 0;
    int totalVictories = 0;

    void Describe(Fields& fields);
};

/// Writes the player's public record.
namespace RemoteProfileManager {

/// Answers whether the server took it.
Task<bool> UpdateLeaderboard(int score, bool isVictory);
void UpdateNickname(std::string_view newNickname);

} // namespace RemoteProfileManager

} // namespace game
