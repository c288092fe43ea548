/*
 * Declares the call that registers the multiplayer module's types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterMultiplayer(Registry& registry);

} // namespace game
