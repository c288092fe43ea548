/*
 * Deals out teams and ids to a lineup. The public functions put the lineup into a Draft, whose
 * queue of waiting players and bots is emptied into slots team by team. The two drawn variants
 * seat the party before the shuffle, so that chance decides about the rest and cannot split those
 * already placed.
 */
#include "game/match/setup/distribution.h"

namespace game::Distribution {
namespace {

constexpr int k_fewestPlacesForTeams = 4;

int DivideRoundingUp(int dividend, int divisor) {
    // 5 by 2 gives 3; a divisor of zero gives 0 instead of a division by zero.
    return divisor > 0 ? (dividend + divisor - 1) / divisor : 0;
}

/// Those who wait for a place, and those who have one.
class Draft {
public:
    // Keeps a reference to the lineup, which must outlive the draft. Bots join the queue behind
    // the players, so without a shuffle the players are served first.
    explicit Draft(const Lineup& lineup) : m_lineup(lineup), m_waiting(lineup.players) {
        m_waiting.resize(m_waiting.size() + lineup.bots, nullptr);
    }

    /// False where there is no party to keep together.
    bool PlaceParty(Team team, int teamSize) {
        if (teamSize < 2 || m_lineup.party.size() < 2)
            return false;
        for (Player* member : m_lineup.party) {
            // Members beyond the team size stay in the queue: with a size of 2 and a party of
            // three, the third is drawn like anyone else.
            if (CountOf(team) < teamSize) {
                std::erase(m_waiting, member);
                Place(member, team);
            }
        }
        return true;
    }

    void Shuffle(Random& random) { random.Shuffle(m_waiting); }

    void FillUp(Team team, int teamSize) {
        while (!m_waiting.empty() && CountOf(team) < teamSize) {
            Place(m_waiting.front(), team);
            m_waiting.erase(m_waiting.begin());
        }
    }

    const CharacterSlots& Slots() const { return m_slots; }

private:
    int CountOf(Team team) const { return static_cast<int>(std::ranges::count(m_slots, team, &CharacterSlot::team)); }

    void Place(Player* owner, Team team) {
        // Both ids are counted before the slot is added: the third slot overall, if it is the
        // second of its team, gets id 2 and idInTeam 1.
        m_slots.push_back({owner, static_cast<int8_t>(m_slots.size()), team, static_cast<int8_t>(CountOf(team))});
    }

    const Lineup& m_lineup;
    /// Null stands for a bot.
    std::vector<Player*> m_waiting;
    CharacterSlots m_slots;
};

} // namespace

CharacterSlots FreeForAll(const Lineup& lineup) {
    Draft draft(lineup);
    // The limit keeps the ids within int8_t: 127 slots have the ids 0 to 126.
    draft.FillUp(Team::NoTeam, std::numeric_limits<int8_t>::max());
    return draft.Slots();
}

CharacterSlots TeamsOfTwo(const Lineup& lineup, Random& random) {
    using enum Team;
    // 3 places make one team of 3, 4 make two of 2, and 5 make three with a size of 2.
    const int teams = lineup.places < k_fewestPlacesForTeams ? 1 : DivideRoundingUp(lineup.places, 2);
    const int teamSize = DivideRoundingUp(lineup.places, teams);

    Draft draft(lineup);
    const bool hasParty = draft.PlaceParty(YellowTeam, teamSize);
    draft.Shuffle(random);
    // A party keeps yellow to itself, so the others start at red.
    if (!hasParty)
        draft.FillUp(YellowTeam, teamSize);
    for (const Team team : {RedTeam, BlueTeam, MagentaTeam, CyanTeam})
        draft.FillUp(team, teamSize);
    return draft.Slots();
}

CharacterSlots RedAgainstBlue(const Lineup& lineup, int playersInTeam, Random& random) {
    // The number of teams is rounded down and their size up: 10 places with 4 to a team give 2
    // teams of 5.
    const int teams = lineup.places < k_fewestPlacesForTeams ? 1 : lineup.places / playersInTeam;
    const int teamSize = DivideRoundingUp(lineup.places, teams);

    Draft draft(lineup);
    draft.PlaceParty(Team::RedTeam, teamSize);
    draft.Shuffle(random);
    draft.FillUp(Team::RedTeam, teamSize);
    draft.FillUp(Team::BlueTeam, teamSize);
    return draft.Slots();
}

} // namespace game::Distribution
