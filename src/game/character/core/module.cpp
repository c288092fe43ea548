#include "game/character/core/module.h"

#include "game/character/core/api/character_configs.h"
#include "game/character/core/body/character_body_effects.h"
#include "game/character/core/body/character_ragdoll.h"
#include "game/character/core/damage/character_damage_listener.h"
#include "game/character/core/loot/loot_detector.h"

namespace game {

void RegisterCharacterCore(Registry& registry) {
    registry.AddAssets<CharacterStatsConfig, CharacterInventoryConfig>();
    registry.AddAssets<CharacterBodyPartsDamageMultiplierConfig, CharacterDamageEffectConfig>();
    registry.AddComponents<CharacterDamageReceiver, CharacterDamageListener, CharacterRagdoll, CharacterRagdollTest,
                           CharacterBodyEffects, LootDetector>();
}

} // namespace game
