/*
 * Declares the call that registers character combat's assets and components.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterCharacterCombat(Registry& registry);

} // namespace game
