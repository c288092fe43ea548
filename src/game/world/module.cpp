#include "game/world/module.h"

#include "game/world/api/hit_effects.h"

namespace game {

void RegisterWorld(Registry& registry) {
    registry.AddComponents<VFXManager, BulletHolesManager, BulletTracersManager>();
}

} // namespace game
