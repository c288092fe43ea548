/*
 * Declares the single call that registers the character motion types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterCharacterMotion(Registry& registry);

} // namespace game
