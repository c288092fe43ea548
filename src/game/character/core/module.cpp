/*
 * Makes the asset and component types of the character core known to the registry, in a single
 * function that holds no state and creates no characters.
 */
#include "game/character/core/module.h"

#include "game/character/core/api/character_configs.h"
#include "game/character/core/body/character_body_effects.h"
#include "game/character/core/body/character_ragdoll.h"
#include "game/character/core/config/rig_points.h"
#include "game/character/core/damage/character_damage_listener.h"
#include "game/character/core/hub/character_handler.h"
#include "game/character/core/loot/loot_detector.h"
#include "game/character/core/stats/character_stats.h"

namespace game {

void RegisterCharacterCore(Registry& registry) {
    // Configs are registered as assets and behaviours as components, through separate calls. A
    // type added to this module needs a place in the list of its own kind, as nothing here finds
    // types by itself.
    registry.AddAssets<CharacterStatsConfig, CharacterInventoryConfig, CharacterInventorySlotsConfig,
                       CharacterSoundsConfig, CharacterSettingsConfig>();
    registry.AddComponents<CharacterHandler, CharacterStats, RigPoints>();
    registry.AddAssets<CharacterBodyPartsDamageMultiplierConfig, CharacterDamageEffectConfig>();
    registry.AddComponents<CharacterDamageReceiver, CharacterDamageListener, CharacterRagdoll, CharacterRagdollTest,
                           CharacterBodyEffects, LootDetector>();
}

} // namespace game
