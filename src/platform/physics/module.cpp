/*
 * Adds the physics component types to the caller's registry in a single call; a type left out of
 * the template list is not registered here.
 */
#include "platform/physics/module.h"

#include "platform/assets/registry.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_cluster.h"

namespace platform {

void RegisterPhysics(Registry& registry) {
    registry.AddComponents<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController, Rigidbody,
                           RagdollJoint, TriggerCluster>();
}

} // namespace platform
