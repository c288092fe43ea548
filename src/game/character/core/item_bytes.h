#pragma once

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/network/id_packer_config.h"

namespace game {

/// Messages send 0 for no item: a kill without a weapon, or a skin that the sender could not find.
constexpr uint8_t k_noItemByte = 0;

inline const IdPackerConfig& CharacterIdPacker() {
    return *Game::Config().idPackerConfig;
}

/// Null for `k_noItemByte`, and for a byte that the packer does not know, which it logs.
inline const ItemConfig* TryGetOptionalItem(uint8_t idByte) {
    return idByte == k_noItemByte ? nullptr : CharacterIdPacker().TryGetItemConfigFromIdByte(idByte);
}

inline uint8_t IdByteOrNone(const ItemConfig* item) {
    return item ? CharacterIdPacker().TryGetIdByteFromItemConfig(item).value_or(k_noItemByte) : k_noItemByte;
}

} // namespace game
