#pragma once

#include "game/data/api/character_config.h"
#include "platform/rooms/types.h"

namespace game {

/// Who a character is and what it wears, in the form in which that travels. An item's byte of 0 means none.
struct CharacterLooks {
    /// Null for a training bot, and where the catalog has no such character.
    const CharacterConfig* character = nullptr;
    std::string profileId = "unknown";
    std::string nickname;
    uint8_t rank = 0;
    uint8_t gadget = 0;
    /// The skin of each of the catalog's weapons.
    NetworkBytes weapons;

    static CharacterLooks OfLocalUser();
    static CharacterLooks OfRandomBot();
    static CharacterLooks OfTrainingBot();
};

} // namespace game
