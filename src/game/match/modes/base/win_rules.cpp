/*
 * Decides matches and rounds from plain numbers, without reading or changing any game state. A
 * mode fills a Standings, calling AddEnemyTeam once for each other team, and hands it to the rule
 * it plays by. An empty verdict means that the fight goes on.
 */
#include "game/match/modes/base/win_rules.h"

namespace game {

void Standings::AddEnemyTeam(int alive, int score) {
    ++enemies.teams;
    enemies.totalScore += score;
    // A dead team still counts among the teams and in the total score, but no longer competes for
    // the best score.
    if (alive == 0)
        return;
    enemies.alive += alive;
    // The first living team sets the best score whatever it is. Living teams with 5 and 5 and a
    // dead one with 9 give a best score of 5, shared, and a total of 19.
    if (enemies.teamsAlive++ == 0 || score > enemies.bestScoreOfTheLiving) {
        enemies.bestScoreOfTheLiving = score;
        enemies.isBestScoreShared = false;
    } else if (score == enemies.bestScoreOfTheLiving) {
        enemies.isBestScoreShared = true;
    }
}

namespace WinRules {
namespace {

using enum EGameModeResult;

constexpr int k_roundsToDecide = 2;

EGameModeResult BySurvival(const Standings& standings) {
    return standings.isLocalAlive ? Victory : Defeat;
}

EGameModeResult ByComparison(int own, int enemy) {
    if (own == enemy)
        return Tie;
    return own > enemy ? Victory : Defeat;
}

Verdict When(bool isDecided, EGameModeResult result) {
    return isDecided ? Verdict(result) : std::nullopt;
}

} // namespace

Verdict LastOneStanding(const Standings& standings, int places) {
    // With one place the own death decides; with more, the fight lasts until at most one is alive.
    // Whoever lives when it ends has won, so a time-out can give several winners.
    const bool isFoughtOut = places == 1 ? !standings.isLocalAlive : standings.aliveInOwnTeam <= 1;
    return When(isFoughtOut || !standings.isTimeLeft, BySurvival(standings));
}

Verdict LastOneStandingRound(const Standings& standings, int places) {
    // This comes first because the rule below would turn a time-out into a victory for every
    // survivor.
    if (places > 1 && (standings.aliveInOwnTeam == 0 || !standings.isTimeLeft))
        return Tie;
    return LastOneStanding(standings, places);
}

Verdict LastTeamStanding(const Standings& standings) {
    const Standings::Enemies& enemies = standings.enemies;
    // The own team is checked first, so if both sides are dead the match is a defeat, whereas a
    // round is a tie.
    if (standings.aliveInOwnTeam == 0)
        return Defeat;
    if (enemies.alive == 0)
        return Victory;
    if (standings.isTimeLeft)
        return std::nullopt;
    // With 3 points against two living teams at 5 each, nobody has won alone, so it is a tie;
    // against 5 and 4 it is a defeat.
    if (enemies.isBestScoreShared && enemies.bestScoreOfTheLiving > standings.ownScore)
        return Tie;
    return ByComparison(standings.ownScore, enemies.bestScoreOfTheLiving);
}

Verdict LastTeamStandingRound(const Standings& standings) {
    const bool isOwnTeamAlive = standings.aliveInOwnTeam > 0;
    const bool isEnemyAlive = standings.enemies.alive > 0;
    // The flags compare as 1 and 0: both alive at time-out, or both dead, gives a tie, and one
    // side alive gives it the win.
    return When(!isOwnTeamAlive || !isEnemyAlive || !standings.isTimeLeft, ByComparison(isOwnTeamAlive, isEnemyAlive));
}

Verdict HigherScore(const Standings& standings) {
    return When(!standings.isTimeLeft, ByComparison(standings.ownScore, standings.enemies.totalScore));
}

Verdict BestOfRounds(int won, int lost, int played, int rounds) {
    // Two tied rounds without a win on either side end the match as a tie, even if more rounds are
    // left.
    const bool isStalemate = won + lost == 0 && played >= k_roundsToDecide;
    // Two wins suffice whatever the number of rounds: 2 to 1 ends a match of five, while 1 to 1
    // after two of three goes on.
    return When(std::max(won, lost) >= k_roundsToDecide || played >= rounds || isStalemate, ByComparison(won, lost));
}

} // namespace WinRules

} // namespace game
