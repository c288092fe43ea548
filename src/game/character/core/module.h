/*
 * Declares the entry point that takes a Registry for the character core.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterCharacterCore(Registry& registry);

} // namespace game
