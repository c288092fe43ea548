#pragma once

#include "game/multiplayer/api/team.h"
#include "platform/rooms/player.h"

namespace game {

/// One place in a match.
struct CharacterSlot {
    /// Not set for a bot's place.
    Ref<Player> owner;
    int8_t id = 0;
    Team team = Team::Unknown;
    int8_t idInTeam = 0;

    bool IsBot() const { return !owner.GetLife().IsSet(); }
};

using CharacterSlots = std::vector<CharacterSlot>;

/// Who is to be given a place.
struct Lineup {
    /// The room's, in its order.
    std::vector<Player*> players;
    /// Those of them who came as the master's party.
    std::vector<Player*> party;
    int bots = 0;
    /// The size of the room.
    int places = 0;
};

} // namespace game
