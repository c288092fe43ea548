#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/types.h"

// Stand in for the pickups of the match world, until there are some.

namespace game {

/// Makes the room object of a dropped item, on the master, from its instantiation table.
inline void InstantiateItemPickup(Vector3, const NetworkTable&) {}

} // namespace game
