#include "game/world/module.h"

#include "game/world/api/hit_effects.h"
#include "game/world/environment/damage_receiver_listener.h"
#include "game/world/environment/death_area.h"

namespace game {

void RegisterWorld(Registry& registry) {
    registry.AddComponents<VFXManager, BulletHolesManager, BulletTracersManager, DamageReceiverListener, DeathArea>();
}

} // namespace game
