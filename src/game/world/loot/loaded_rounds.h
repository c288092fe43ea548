#pragma once

#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"

namespace game {

/// The rounds that an item on the ground carries along: a firearm comes with a full clip.
inline int LoadedRoundsOf(const ItemConfig& item) {
    const auto* firearm = item.As<RaycastWeaponConfig>();
    return firearm && firearm->reloadConfig ? firearm->reloadConfig->clipSize : 0;
}

} // namespace game
