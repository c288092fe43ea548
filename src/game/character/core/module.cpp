#include "game/character/core/module.h"

#include "game/character/core/api/character_configs.h"

namespace game {

void RegisterCharacterCore(Registry& registry) {
    registry.AddAssets<CharacterStatsConfig, CharacterInventoryConfig>();
}

} // namespace game
