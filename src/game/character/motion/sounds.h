#pragma once

#include "game/app/api/sfx_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/character_data.h"

namespace game {

/// Whom bots hear a character's sound from.
inline SoundOrigin SoundOriginOf(const ICharacterHandler& character) {
    const CharacterData* record = character.CharacterData();
    return record ? SoundOrigin{record->id, record->team} : SoundOrigin{-1, Team::Unknown};
}

} // namespace game
