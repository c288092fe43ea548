/*
 * Runs each win rule over a table of standings and compares the verdicts. Check turns a Case into
 * Standings, adds the enemy teams and calls the rule; an empty verdict means that the match goes
 * on. The rules differ mainly in what a time-out, a shared death and the score of a dead team lead
 * to, and the tables set these cases side by side. BestOfRounds takes plain counts, so it has a
 * loop of its own.
 */
#include "game/match/modes/base/win_rules.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using enum EGameModeResult;
using WinRules::Verdict;

constexpr Verdict k_goesOn = std::nullopt;

struct EnemyTeam {
    int alive = 0;
    int score = 0;
};

// Many rows fill these fields by position, so their order matters. The defaults describe a living
// local player, alone in the team, with no enemies and time left.
struct Case {
    const char* name;
    Verdict expected;
    int aliveInOwnTeam = 1;
    std::vector<EnemyTeam> enemies;
    int ownScore = 0;
    bool isLocalAlive = true;
    bool isTimeUp = false;
};

// Takes a plain function pointer, so a lambda passed here cannot capture; the extra argument of
// some rules is therefore written inside it.
void Check(Verdict (*rule)(const Standings&), std::initializer_list<Case> cases) {
    for (const Case& one : cases) {
        Standings standings{.isTimeLeft = !one.isTimeUp,
                            .isLocalAlive = one.isLocalAlive && one.aliveInOwnTeam > 0,
                            .aliveInOwnTeam = one.aliveInOwnTeam,
                            .ownScore = one.ownScore};
        for (const EnemyTeam& team : one.enemies)
            standings.AddEnemyTeam(team.alive, team.score);
        EXPECT_EQ(rule(standings), one.expected) << one.name;
    }
}

// Everyone fights alone here, so the count of the own team covers all who are left: 1 with the
// local player dead means that somebody else has won. The second argument changes the meaning of
// being alone: one alive with time left is a victory with 6, but goes on with 1.
TEST(WinRules, LastOneStanding) {
    Check([](const Standings& standings) { return WinRules::LastOneStanding(standings, 6); },
          {{"two fight on", k_goesOn, 2},
           {.name = "watching two fight on", .expected = k_goesOn, .aliveInOwnTeam = 2, .isLocalAlive = false},
           {"the others are dead or gone", Victory, 1},
           {.name = "another is the last", .expected = Defeat, .isLocalAlive = false},
           {"the last two die together", Defeat, 0},
           {.name = "outlived the timer", .expected = Victory, .aliveInOwnTeam = 3, .isTimeUp = true},
           {.name = "dead at the end",
            .expected = Defeat,
            .aliveInOwnTeam = 3,
            .isLocalAlive = false,
            .isTimeUp = true}});
    Check([](const Standings& standings) { return WinRules::LastOneStanding(standings, 1); },
          {{"alone with time left", k_goesOn, 1},
           {"died alone", Defeat, 0},
           {.name = "alone at the end", .expected = Victory, .isTimeUp = true}});
}

// Unlike the rule for a whole match, a shared death is a tie, and so is any time-out: one left
// alive wins while there is time, but the same standing ties once it is up.
TEST(WinRules, LastOneStandingRound) {
    Check([](const Standings& standings) { return WinRules::LastOneStandingRound(standings, 2); },
          {{"both alive", k_goesOn, 2},
           {"the other is dead or gone", Victory, 1},
           {.name = "killed", .expected = Defeat, .isLocalAlive = false},
           {"both die", Tie, 0},
           {.name = "time-out", .expected = Tie, .aliveInOwnTeam = 2, .isTimeUp = true},
           {.name = "a kill in the frame of the time-out", .expected = Tie, .isTimeUp = true}});
}

// Being wiped out comes first, so the team loses even with 9 points, or when nobody else is left
// either. At a time-out only living teams compare scores: against 9 from a dead team and 1 from a
// living one, 2 points win. A lead shared by two others, 3 and 3 against 1, is a tie for the third
// team as well.
TEST(WinRules, LastTeamStanding) {
    Check(WinRules::LastTeamStanding,
          {{"both alive", k_goesOn, 1, {{1}}},
           {"the enemies are dead or gone", Victory, 1, {{0, 5}, {0}}},
           {"won by a team-mate", Victory, 1, {{0}}, 0, false},
           {"wiped out", Defeat, 0, {{1}}, 9},
           {"all wiped out", Defeat, 0, {{0}}},
           {"time-out, 0 to 0", Tie, 2, {{2, 0}}, 0, true, true},
           {"time-out, 3 to 3", Tie, 2, {{2, 3}}, 3, true, true},
           {"time-out, 4 to 3", Victory, 2, {{2, 3}}, 4, true, true},
           {"time-out, 3 to 4", Defeat, 2, {{2, 4}}, 3, true, true},
           {"time-out, a dead team's score is void", Victory, 2, {{0, 9}, {1, 1}}, 2, true, true},
           {"time-out, two others share the lead", Tie, 2, {{1, 3}, {1, 3}}, 1, true, true},
           {"time-out, two others share second place", Victory, 2, {{1, 1}, {1, 1}}, 2, true, true}});
}

// A round ignores the score, so 5 to 0 at the time-out is a tie, and so is a shared death, which
// loses under the rule above.
TEST(WinRules, LastTeamStandingRound) {
    Check(WinRules::LastTeamStandingRound, {{"both alive", k_goesOn, 1, {{2}}},
                                            {"the enemies are dead or gone", Victory, 1, {{0}}},
                                            {"wiped out", Defeat, 0, {{1}}},
                                            {"both wiped out", Tie, 0, {{0}}},
                                            {"time-out, whatever the score", Tie, 2, {{1, 0}}, 5, true, true}});
}

// Only the clock ends this mode, and the living do not matter. A team that has left keeps its
// score, so its 13 beats 12, where LastTeamStanding would void it.
TEST(WinRules, HigherScore) {
    Check(WinRules::HigherScore, {{"the enemies are all dead or gone", k_goesOn, 5, {{0}}, 20},
                                  {"13 to 12, while wiped out", Victory, 0, {{5, 12}}, 13, false, true},
                                  {"12 to 13, against a team that has left", Defeat, 5, {{0, 13}}, 12, true, true},
                                  {"12 to 12", Tie, 5, {{5, 12}}, 12, true, true}});
}

TEST(WinRules, BestOfThreeRounds) {
    const struct {
        int won, lost, played;
        // Rounds that nobody won are played minus won minus lost. Two of them end the match as a
        // tie without a third, while 1:0 after two rounds still goes on, and the same 1:0 is a
        // victory after three.
        Verdict expected;
    } cases[] = {{1, 0, 1, k_goesOn}, {0, 0, 1, k_goesOn}, {1, 1, 2, k_goesOn}, {1, 0, 2, k_goesOn}, {2, 0, 2, Victory},
                 {0, 2, 2, Defeat},   {0, 0, 2, Tie},      {1, 1, 3, Tie},      {1, 0, 3, Victory},  {1, 2, 3, Defeat}};
    for (const auto& [won, lost, played, expected] : cases)
        EXPECT_EQ(WinRules::BestOfRounds(won, lost, played, 3), expected) << won << ":" << lost << " after " << played;
}

} // namespace
} // namespace game
