/*
 * Declares the function that puts placeholder components into the registry.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterPending(Registry& registry);

} // namespace game
