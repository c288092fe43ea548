/*
 * Hands the AI module's config assets and component types to the caller's registry in one call
 * that keeps no state of its own. Assets go in first, then the components for detection, sensing,
 * navigation and cover.
 */
#include "game/ai/module.h"

#include "game/ai/api/ai_configs.h"
#include "game/ai/combat/cover.h"
#include "game/ai/navigation/nav_mesh_updater.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/ai/perception/hearing_sensor.h"
#include "game/ai/perception/sight_sensor.h"

namespace game {

void RegisterAI(Registry& registry) {
    registry.AddAssets<AiDifficultyConfig, AiSensorsConfig>();
    registry.AddComponents<EnemyDetectableEntity, ItemDetectableEntity, LootBoxDetectableEntity,
                           BuildingModuleDetectableEntity, SightEntitiesStorage>();
    registry.AddComponents<SightSensor, HearingSensor, DamageSensor>();
    registry.AddComponents<PointOfInterest, NavigationHelper, NavMeshUpdater, CoverArea, CoverManager>();
}

} // namespace game
