#pragma once

#include "game/match/setup/character_slot.h"

/// The ways to give out teams and ids. The slots come in the order of their ids; whoever fits no team gets none.
namespace game::Distribution {

/// The players first, then the bots.
CharacterSlots FreeForAll(const Lineup& lineup);
/// Drawn by lot, from yellow on; a party is the yellow team. A room of fewer than four is one team.
CharacterSlots TeamsOfTwo(const Lineup& lineup, Random& random);
/// Drawn by lot; a party is in the red team.
CharacterSlots RedAgainstBlue(const Lineup& lineup, int playersInTeam, Random& random);

} // namespace game::Distribution
