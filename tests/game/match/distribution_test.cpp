/*
 * Checks how the places of a match are dealt out to players and bots, without starting the game.
 * MakeLineup builds the input, a Distribution rule turns it into slots, and Spell squeezes the
 * slots into one string that is compared whole. The random sources have fixed seeds, so a failure
 * repeats. The last two tests cover the choice of levels and the spawn seed.
 */
#include "game/match/setup/distribution.h"

#include <gmock/gmock.h>

#include "game/match/modes/base/level_history.h"
#include "game/match/spawn/spawn_areas.h"

namespace game {
namespace {

class DistributionTest : public testing::Test {
protected:
    /// The party is the last of the players, so that it does not come first by chance.
    Lineup MakeLineup(int places, int players, int party) {
        // Bots fill what the players leave: 10 places and 4 players give 6 bots. There can be no
        // more than four players, the size of m_players, and the party no larger than the players.
        Lineup lineup{.bots = places - players, .places = places};
        for (int i = 0; i < players; ++i)
            lineup.players.push_back(&m_players[i]);
        lineup.party.assign(lineup.players.end() - party, lineup.players.end());
        return lineup;
    }

    /// For each slot its team's initial and its number in the team.
    static std::string Spell(const CharacterSlots& slots) {
        std::string text;
        for (int id = 0; const CharacterSlot& slot : slots) {
            // Ids must run 0, 1, 2 in slot order, whatever the teams are.
            EXPECT_EQ(slot.id, id++);
            text += fmt::format("{}{} ", EnumName(slot.team).front(), slot.idInTeam);
        }
        return text;
    }

    std::array<Player, 4> m_players;
    Random m_random{1};
};

TEST_F(DistributionTest, InAFreeForAllThePlayersComeBeforeTheBots) {
    const CharacterSlots slots = Distribution::FreeForAll(MakeLineup(4, 2, 0));
    EXPECT_EQ(Spell(slots), "N0 N1 N2 N3 ");
    EXPECT_EQ(slots[1].owner.Get(), &m_players[1]);
    EXPECT_TRUE(slots[2].IsBot());
}

TEST_F(DistributionTest, TeamsAreOfTwo) {
    const auto spell = [&](int places, int players, int party) {
        return Spell(Distribution::TeamsOfTwo(MakeLineup(places, players, party), m_random));
    };
    EXPECT_EQ(spell(4, 1, 0), "Y0 Y1 R0 R1 ");
    EXPECT_EQ(spell(10, 4, 2), "Y0 Y1 R0 R1 B0 B1 M0 M1 C0 C1 ");
    EXPECT_EQ(spell(4, 3, 3), "Y0 Y1 R0 R1 ");
    // Three players without a party share one team of three. With a party of two, as in the next
    // case, the third player stands alone.
    EXPECT_EQ(spell(3, 3, 0), "Y0 Y1 Y2 ");
    EXPECT_EQ(spell(3, 3, 2), "Y0 Y1 R0 ");
}

TEST_F(DistributionTest, ADeathmatchHasTwoTeamsAtMost) {
    const auto spell = [&](int places, int playersInTeam) {
        return Spell(Distribution::RedAgainstBlue(MakeLineup(places, 3, 0), playersInTeam, m_random));
    };
    // The team size asked for is not simply taken: 4 with 10 places gives teams of five, while 2
    // with 6 places gives two pairs and only four slots.
    EXPECT_EQ(spell(10, 4), "R0 R1 R2 R3 R4 B0 B1 B2 B3 B4 ");
    EXPECT_EQ(spell(6, 2), "R0 R1 B0 B1 ");
    EXPECT_EQ(spell(3, 2), "R0 R1 R2 ");
}

TEST_F(DistributionTest, APartyStaysTogether) {
    const Lineup lineup = MakeLineup(10, 4, 2);
    for (const CharacterSlots& slots :
         {Distribution::TeamsOfTwo(lineup, m_random), Distribution::RedAgainstBlue(lineup, 5, m_random)}) {
        // The party is players 2 and 3 of the lineup, yet it gets the first two slots, which
        // belong to one team.
        EXPECT_EQ(slots[0].owner.Get(), &m_players[2]);
        EXPECT_EQ(slots[1].owner.Get(), &m_players[3]);
        EXPECT_EQ(std::ranges::count_if(slots, &CharacterSlot::IsBot), 6);
    }
}

TEST(LevelHistory, NoLevelIsPlayedFourTimesRunning) {
    LevelHistory history;
    Random random(7);
    std::string played;
    for (int match = 0; match < 500; ++match) {
        const int levelId = history.Choose(2, random);
        // Choosing does not record anything by itself, so each choice has to be marked for the
        // next one to take it into account.
        history.MarkAsUsed(levelId);
        played += std::to_string(levelId);
    }
    using namespace testing;
    // Three in a row must occur, or the rule would be stricter than intended; four must not.
    EXPECT_THAT(played, AllOf(HasSubstr("000"), Not(HasSubstr("0000")), Not(HasSubstr("1111"))));
}

TEST(SpawnAreas, EveryClientDerivesTheSameSeed) {
    // Pins the result for one pair of inputs, because clients that computed it differently would
    // disagree.
    EXPECT_EQ(SpawnAreas::RequestSeed(1, 0), 540737u);
}

} // namespace
} // namespace game
