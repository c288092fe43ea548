/*
 * Declares the one call that registers the HUD's component types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterUIHud(Registry& registry);

} // namespace game
