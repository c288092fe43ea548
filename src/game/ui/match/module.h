/*
 * Declares the function that registers the match screens' components.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterUIMatch(Registry& registry);

} // namespace game
