/*
 * Declares the single entry point that registers the AI types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterAI(Registry& registry);

} // namespace game
