/*
 * Hands the core's component types to the registry: pools and pooled effects, the memory display,
 * movers, and placement and start helpers. The types are named by hand as template arguments, so a
 * new component has to be added to one of these lists. The calls differ only in the types they
 * name.
 */
#include "game/core/module.h"

#include "game/core/components/idle_motion.h"
#include "game/core/components/muzzle_flash_light.h"
#include "game/core/components/placement_helpers.h"
#include "game/core/components/start_helpers.h"
#include "game/core/components/transform_shaker.h"
#include "game/core/diagnostics/memory_debug_display.h"
#include "game/core/pools/game_object_pool.h"
#include "game/core/pools/pooled_effects.h"
#include "game/core/random/xorshift_random.h"

namespace game {

void RegisterCore(Registry& registry) {
    registry.AddComponents<GameObjectPool, PooledBulletHole, PooledTrailRenderer, MemoryDebugDisplay>();
    registry.AddComponents<MoveAxis, RotateZ, RotateZByNoise, RotateAxisTween, TranslateAxisTween, TransformShaker>();
    registry.AddComponents<RandomRotateAngle, PickRandomRotation, CopyTransformPosition, CopyTransformBonesFromTo>();
    registry
        .AddComponents<MuzzleFlashLight, DelayDisableGameObject, WarmupForAnimator, CommonShadersResources, RandTest>();
}

} // namespace game
