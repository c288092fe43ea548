/*
 * Hands a registry the animation module's asset and component classes.
 */
#include "platform/animation/module.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/rig/constraints.h"
#include "platform/assets/registry.h"

namespace platform {

void RegisterAnimation(Registry& registry) {
    registry.AddAssets<AnimationClip, AnimatorController, AvatarMask>();
    // The base `Constraint` is not listed: its `Solve` is pure virtual, so no object of it can
    // exist.
    registry.AddComponents<Animator, ClipPlayer, RigBuilder, Rig, TwoBoneIkConstraint, MultiPositionConstraint,
                           MultiParentConstraint>();
}

} // namespace platform
