/*
 * Declares the one function that adds the core's components to a registry.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterCore(Registry& registry);

} // namespace game
