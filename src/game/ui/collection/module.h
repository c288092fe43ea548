/*
 * Declares the one call that registers the collection's screens and cards.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterUICollection(Registry& registry);

} // namespace game
