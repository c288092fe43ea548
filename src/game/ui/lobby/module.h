/*
 * Declares the one call that registers the lobby's UI components.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterUILobby(Registry& registry);

} // namespace game
