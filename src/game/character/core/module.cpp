#include "game/character/core/module.h"

#include "game/character/core/api/character_configs.h"
#include "game/character/core/config/rig_points.h"
#include "game/character/core/hub/character_handler.h"
#include "game/character/core/stats/character_stats.h"

namespace game {

void RegisterCharacterCore(Registry& registry) {
    registry.AddAssets<CharacterStatsConfig, CharacterInventoryConfig, CharacterInventorySlotsConfig,
                       CharacterSoundsConfig, CharacterSettingsConfig>();
    registry.AddComponents<CharacterHandler, CharacterStats, RigPoints>();
}

} // namespace game
