#pragma once

#include <btBulletDynamicsCommon.h>

#include <optional>

#include "platform/physics/geometry/separation.h"
#include "platform/physics/internal/bounds_tree.h"
#include "platform/physics/internal/bullet_shapes.h"
#include "platform/physics/internal/collider_proxy.h"
#include "platform/physics/internal/obstacle_cache.h"
#include "platform/physics/internal/swept_triangles.h"

namespace platform {

/// A dynamic `Rigidbody` in the solver, which runs up to a step ahead of what the object shows.
class DynamicBody {
public:
    DynamicBody(Rigidbody& owner, btDynamicsWorld& world);
    DynamicBody(const DynamicBody&) = delete;
    ~DynamicBody();

    Rigidbody& Owner() const { return m_owner; }
    /// Null until the first step. Its user pointer is the proxy of its first solid collider, if it has one.
    btRigidBody* Solved() { return m_body ? &*m_body : nullptr; }
    /// From the object's frame to that of the centre of mass.
    btTransform ToBodySpace(const btTransform& objectSpace) const;
    btTransform ObjectPose() const { return m_pose; }
    bool IsAwake() const { return m_body && m_body->isActive(); }
    /// All that it might touch in a step.
    Bounds Reach(float deltaTime) const;
    /// The solids about it while it is awake, kept from one step to the next while it stays among them; lent by the
    /// simulation, and null while it sleeps.
    std::unique_ptr<NearbySolids>& Surroundings() { return m_surroundings; }
    /// The triangles that its sweep against tunnelling meets; lent with the surroundings.
    std::unique_ptr<SweptTriangles>& TrianglesSwept() { return m_trianglesSwept; }

    /// Takes it out of the solver, to be built anew from its colliders in the next step.
    void Dissolve();
    bool WasRescaled() const;
    /// Asleep since a step last looked at it, and neither moved, scaled nor pushed by the game since: `BeforeStep`,
    /// `WasRescaled` and giving back its surroundings would do nothing.
    bool RestsUntouched() const;
    /// Takes over what the game has done to the body or its object.
    void BeforeStep();
    /// To be called once a step has looked at it.
    void NoteLookedAt();
    /// By its centre in the step just solved; valid until `AfterStep`.
    BoxSweep WayGone() const;
    /// Puts it back in front of a surface that it went through.
    void StopAt(const SurfacePoint& surface);
    void AfterStep(float deltaTime);
    /// Places the object between the last two steps.
    void Present(float fraction);
    bool IsShownAtRest() const { return m_shownAtRest; }

private:
    /// The solver's box about it, where it stands and as it is built.
    struct Box {
        btTransform pose;
        btVector3 min;
        btVector3 max;
    };
    const Box& SolverBox() const;
    void Build();
    void GatherShapes();
    void FollowTeleport();
    void RememberShownPose();
    /// Loosens the speeds at which it may sleep once it has stayed where it is.
    void NoteSettling(float deltaTime);

    Rigidbody& m_owner;
    btDynamicsWorld& m_world;
    std::vector<BulletShape> m_parts;
    std::optional<btCompoundShape> m_shape;
    std::optional<btRigidBody> m_body;
    /// Kept while the body stays where it was.
    mutable std::optional<Box> m_box;
    ColliderProxy* m_firstSolid = nullptr;
    btVector3 m_centerOfMass{0, 0, 0};
    Vector3 m_builtScale;
    std::unique_ptr<NearbySolids> m_surroundings;
    std::unique_ptr<SweptTriangles> m_trianglesSwept;

    btTransform m_settlingAt = btTransform::getIdentity();
    btQuaternion m_settlingRotation = btQuaternion::getIdentity();
    float m_settlingSeconds = 0;
    btTransform m_previousPose;
    btTransform m_pose;
    /// Those of the poses, worked out once a step rather than at every frame that shows the body.
    btQuaternion m_previousRotation;
    btQuaternion m_rotation;
    /// Until then it follows its object, also where only an ancestor is moved.
    bool m_stepped = false;
    bool m_shownAtRest = true;
    /// The object's pose when a step last found it asleep, or 0.
    std::uint32_t m_restingPoseVersion = 0;
    /// Local, because a bone is also carried along when the bone above it is placed.
    Vector3 m_shownPosition;
    Quaternion m_shownRotation;
};

/// A `RagdollJoint` in the solver. An end without a dynamic body is fixed to the world where it is.
class JointLink {
public:
    JointLink(const RagdollJoint& joint, DynamicBody& body, DynamicBody* connected, btDynamicsWorld& world);
    JointLink(const JointLink&) = delete;
    ~JointLink();

    static Rigidbody* BodyOf(const RagdollJoint& joint) { return joint.m_body; }
    static Rigidbody* ConnectedBodyOf(const RagdollJoint& joint) { return joint.m_connectedBody; }

private:
    btDynamicsWorld& m_world;
    /// Stands in for a missing body.
    btRigidBody m_anchor{0, nullptr, nullptr};
    std::optional<btConeTwistConstraint> m_constraint;
};

} // namespace platform
