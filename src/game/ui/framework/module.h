/*
 * Declares the call that registers the UI framework's types.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterUIFramework(Registry& registry);

} // namespace game
