/*
 * Offers the single call that registers the store's UI components.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterUIStore(Registry& registry);

} // namespace game
