/*
 * Declares the profile's registration hook, whose body adds nothing.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterProfile(Registry& registry);

} // namespace game
