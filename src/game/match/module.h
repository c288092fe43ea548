/*
 * Declares the one call that registers the match's assets and components.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterMatch(Registry& registry);

} // namespace game
