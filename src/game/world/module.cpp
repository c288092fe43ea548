/*
 * Adds the world module's component and asset types to the registry it is given, in groups for
 * effects and environment, building, and loot. A new component or asset class of this module
 * belongs in one of these lists.
 */
#include "game/world/module.h"

#include "game/world/api/build_system_config.h"
#include "game/world/api/built_pieces.h"
#include "game/world/api/hit_effects.h"
#include "game/world/building/area_building_collider.h"
#include "game/world/building/building_system_manager.h"
#include "game/world/building/place_detector_connection.h"
#include "game/world/building/place_preview_handle.h"
#include "game/world/building/support_detectors.h"
#include "game/world/building/world_grid_debug.h"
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
    // ReductionStage has no entry of its own: it is plain data that BlueZoneArea reads through its
    // own Describe.
    registry.AddComponents<EnvironmentObjectHealth, BuildingDestructionController, TargetTraining, BlueZoneArea>();
    registry.AddAssets<BuildSystemConfig, BuildSystemLevelConfig>();
    registry.AddComponents<BuildingSystemManager, PlacePreviewHandle, PlaceDetectorConnection, PlaceConnector>();
    registry.AddComponents<PlaceInstantiatedHandle, PieceMarker, AreaBuildingCollider>();
    registry.AddComponents<OverlapedEnvObjectDetector, PieceDetectorDestroyerEnvObjects,
                           PieceDetectorDestroyerPieceObjects, WorldGridDebug>();
    // LootBoxSpawnerBase is left out because it is abstract; its fields come in through the two
    // final spawners that derive from it. LootBoxSpawnPointsSet is likewise a plain struct held by
    // LootBoxSpawner, not a component.
    registry.AddComponents<LootBox, LootBoxSpawnArea, LootBoxSpawner, LootBoxSpawnerAdvanced, LootSpawner>();
    registry.AddComponents<NetworkItemPickup, ItemPickupRoot, PickupsVisualPool>();
}

} // namespace game
