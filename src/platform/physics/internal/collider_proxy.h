#pragma once

#include <optional>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_cluster.h"
#include "platform/scene/game_object.h"

struct btDbvtNode;

namespace platform {

class PhysicsScene;

/// What the physics keeps about a collider while that is enabled.
struct ColliderProxy {
    explicit ColliderProxy(Collider& collider) : collider(collider) {}

    static ColliderProxy& Of(const Collider& collider) { return *collider.m_proxy; }

    int Layer() const { return collider.Object().Layer(); }
    bool IsMobile() const { return ofCharacter || body; }
    bool IsDynamic() const { return body && !body->IsKinematic() && body->IsActiveAndEnabled(); }
    /// Gives a collider that is already added the body made around it, which makes it one that may enter a trigger.
    void AttachBody(Rigidbody& owner);
    bool HearsTriggers() const {
        return collider.OnTriggerEnterEvent.HasHandlers() || collider.OnTriggerExitEvent.HasHandlers();
    }

    Collider& collider;
    PhysicsScene* scene = nullptr;
    /// Counts up, which gives events an order that does not depend on addresses.
    std::uint64_t id = 0;
    bool trigger = false;
    /// A character controller, or a collider below one.
    bool ofCharacter = false;
    Ref<Rigidbody> body;

    /// A proxy is either a member of a cluster or a leaf of a tree.
    Ref<TriggerCluster> cluster;
    btDbvtNode* leaf = nullptr;
    /// A solid that may enter a trigger is a leaf of the index's tree of those too.
    btDbvtNode* entrantLeaf = nullptr;
    Shape shape;
    Bounds bounds;
    /// Counts the refreshes that changed `bounds`: those who kept it compare one number.
    std::uint32_t boundsChanges = 0;
    /// `shape` and `bounds` are out of date.
    bool stale = false;
    /// The collider's shape follows its object's position alone; `shapePosition` is where it was last worked out.
    bool followsPosition = false;
    std::optional<Vector3> shapePosition;
    /// Since triggers were last looked at.
    bool moved = false;
    /// Where the trigger tracker may keep its last search around this collider.
    std::uint32_t keptSearch = 0;
    /// The simulation holds a copy of it, for bodies to bump into.
    bool inSolver = false;
};

} // namespace platform
