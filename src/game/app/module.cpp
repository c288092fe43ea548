#include "game/app/module.h"

#include "game/app/api/game.h"

namespace game {

void RegisterApp(Registry& registry) {
    registry.AddAssets<Config>();
    registry.AddComponents<GameCoreHandle>();
}

} // namespace game
