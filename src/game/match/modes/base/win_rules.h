#pragma once

#include "game/match/api/game_mode_enums.h"

namespace game {

/// How a match stands for the local player at one moment. Those who have left count as dead.
struct Standings {
    /// All the other teams together.
    struct Enemies {
        int teams = 0;
        int alive = 0;
        int teamsAlive = 0;
        int bestScoreOfTheLiving = 0;
        /// Two living teams have that score.
        bool isBestScoreShared = false;
        int totalScore = 0;
    };

    bool isTimeLeft = true;
    bool isLocalAlive = true;
    /// The local player included; in a free-for-all, everybody.
    int aliveInOwnTeam = 1;
    int ownScore = 0;
    Enemies enemies;

    void AddEnemyTeam(int alive, int score);
};

/// Each gives the result once the match, or the round, is decided.
namespace WinRules {

using Verdict = std::optional<EGameModeResult>;

/// Everybody who outlives the timer wins. With one place, only a death or the timer ends it.
Verdict LastOneStanding(const Standings& standings, int places);
/// A round that outlasts its timer, or that nobody survives, is a tie.
Verdict LastOneStandingRound(const Standings& standings, int places);
/// When the timer runs out, the best score among the living teams wins.
Verdict LastTeamStanding(const Standings& standings);
Verdict LastTeamStandingRound(const Standings& standings);
/// Nothing but the timer ends it.
Verdict HigherScore(const Standings& standings);
/// The match, after a round.
Verdict BestOfRounds(int won, int lost, int played, int rounds);

} // namespace WinRules

} // namespace game
