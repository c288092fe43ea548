#include "game/world/module.h"

#include "game/world/api/hit_effects.h"
#include "game/world/environment/building_destruction_controller.h"
#include "game/world/environment/damage_receiver_listener.h"
#include "game/world/environment/death_area.h"
#include "game/world/environment/environment_object_health.h"
#include "game/world/loot/item_pickup.h"
#include "game/world/loot/loot_box.h"
#include "game/world/loot/loot_box_spawner.h"
#include "game/world/loot/loot_spawner.h"
#include "game/world/targets/target_training.h"
#include "game/world/zone/blue_zone_area.h"

namespace game {

void RegisterWorld(Registry& registry) {
    registry.AddComponents<VFXManager, BulletHolesManager, BulletTracersManager, DamageReceiverListener, DeathArea>();
    registry.AddComponents<EnvironmentObjectHealth, BuildingDestructionController, TargetTraining, BlueZoneArea>();
    registry.AddComponents<LootBox, LootBoxSpawnArea, LootBoxSpawner, LootBoxSpawnerAdvanced, LootSpawner>();
    registry.AddComponents<NetworkItemPickup, ItemPickupRoot, PickupsVisualPool>();
}

} // namespace game
