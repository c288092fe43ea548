#pragma once

#include "game/core/prelude.h"

namespace game {

void RegisterMeta(Registry& registry);

} // namespace game
