/*
 * Declares the call that registers the data module's asset types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterData(Registry& registry);

} // namespace game
