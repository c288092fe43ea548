#pragma once

#include "game/core/prelude.h"

namespace game {

class GameCoreHandle;

void RegisterMeta(Registry& registry);

/// Gives the hub the services that depend on the profile. The store must be there.
void CreateMetaServices(GameCoreHandle& hub);

} // namespace game
