/*
 * Declares the single call that registers the app layer's types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterApp(Registry& registry);

} // namespace game
