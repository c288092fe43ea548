/*
 * Declares the function that adds the backend's types to a registry.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterBackend(Registry& registry);

} // namespace game
