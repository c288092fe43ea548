/*
 * Declares the one function that registers the world module's types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterWorld(Registry& registry);

} // namespace game
