/*
 * Puts the level's building-area mesh into the match's gameplay state on creation and takes it out
 * again on destruction.
 */
#include "game/world/building/area_building_collider.h"

#include "game/match/shortcuts.h"
#include "platform/physics/collider.h"

namespace game {

void AreaBuildingCollider::OnCreate() {
    m_collider = Object().Find<MeshCollider>();
    if (Game::HasCoreHandle())
        Gameplay().allowedAreaForBuildingCollider = m_collider;
}

void AreaBuildingCollider::OnDestroy() {
    // A collider that has since replaced this one stays registered.
    if (Game::HasCoreHandle() && Gameplay().allowedAreaForBuildingCollider == m_collider)
        Gameplay().allowedAreaForBuildingCollider = nullptr;
}

} // namespace game
