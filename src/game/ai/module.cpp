#include "game/ai/module.h"

#include "game/ai/combat/cover.h"
#include "game/ai/navigation/nav_mesh_updater.h"
#include "game/ai/navigation/navigation_helper.h"

namespace game {

void RegisterAI(Registry& registry) {
    registry.AddComponents<PointOfInterest, NavigationHelper, NavMeshUpdater, CoverArea, CoverManager>();
}

} // namespace game
