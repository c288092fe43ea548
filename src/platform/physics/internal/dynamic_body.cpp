#include "platform/physics/internal/dynamic_body.h"

#include <cstring>
#include <typeinfo>

#include "platform/physics/internal/bullet_math.h"

namespace platform {
namespace {

constexpr float k_sleepSpeed = 0.15f;
constexpr float k_sleepSpin = 0.6f;
/// A body that has not left a box of this size about a place, nor turned further, for this long has settled, however
/// it shivers where it lies, as one pressed between two others does. It may then sleep as soon as it is slower than
/// the looser speeds.
constexpr float k_settledReach = 0.01f;
constexpr float k_settledTurn = 0.05f;
constexpr float k_settlingSeconds = 1;
constexpr float k_settledSpeed = 0.5f;
constexpr float k_settledSpin = 2;
/// Without it, round things never come to rest.
constexpr float k_rollingFriction = 0.01f;
/// A body without a solid collider spins like a ball of this radius.
constexpr float k_bareRadius = 0.1f;
/// Thin limbs have so little inertia about their length that joints make them shiver.
constexpr float k_leastInertiaShare = 0.5f;

btTransform PoseOf(const GameObject& object) {
    return btTransform(ToBullet(object.Rotation()), ToBullet(object.Position()));
}

/// The solver takes the part of the speed that is lost in a second.
float DampingOf(float drag) {
    return 1 - std::exp(-drag);
}

/// A growing item's body is built anew at each step, and a cast of each component of its objects to a collider cost
/// more than the rest of the build: the answer is kept for each class.
Collider* AsCollider(Component& component) {
    struct Answer {
        const std::type_info* type;
        bool isCollider;
    };
    thread_local std::vector<Answer> answers;
    const std::type_info& type = typeid(component);
    auto found = std::ranges::find(answers, &type, &Answer::type);
    if (found == answers.end())
        found = answers.insert(found, {&type, dynamic_cast<Collider*>(&component) != nullptr});
    return found->isCollider ? static_cast<Collider*>(&component) : nullptr;
}

btVector3 InertiaOf(const btCollisionShape& shape, float mass) {
    btVector3 inertia;
    shape.calculateLocalInertia(mass, inertia);
    const float least = inertia[inertia.maxAxis()] * k_leastInertiaShare;
    inertia.setMax({least, least, least});
    return inertia;
}

} // namespace

DynamicBody::DynamicBody(Rigidbody& owner, btDynamicsWorld& world) : m_owner(owner), m_world(world) {}

DynamicBody::~DynamicBody() {
    Dissolve();
}

btTransform DynamicBody::ToBodySpace(const btTransform& objectSpace) const {
    return btTransform(objectSpace.getBasis(), objectSpace.getOrigin() - m_centerOfMass);
}

Bounds DynamicBody::Reach(float deltaTime) const {
    constexpr float k_margin = 0.25f;
    const Box& box = SolverBox();
    Bounds reach = Bounds::FromMinMax(FromBullet(box.min), FromBullet(box.max));
    reach.extents += Vector3::One() * (m_body->getLinearVelocity().length() * deltaTime + k_margin);
    return reach;
}

/// A body that leaves the solver asks it of every other body, most of them asleep where they were.
const DynamicBody::Box& DynamicBody::SolverBox() const {
    const btTransform& pose = m_body->getWorldTransform();
    if (!m_box || std::memcmp(&m_box->pose, &pose, sizeof pose) != 0) {
        m_box.emplace();
        m_box->pose = pose;
        m_body->getAabb(m_box->min, m_box->max);
    }
    return *m_box;
}

void DynamicBody::Dissolve() {
    m_restingPoseVersion = 0;
    if (m_body)
        m_world.removeRigidBody(&*m_body);
    m_body.reset();
    m_box.reset();
    m_shape.reset();
    m_parts.clear();
}

bool DynamicBody::WasRescaled() const {
    constexpr float k_noticeable = 1e-3f;
    return m_body && Distance(m_owner.Object().WorldScale(), m_builtScale) > k_noticeable;
}

bool DynamicBody::RestsUntouched() const {
    return m_restingPoseVersion != 0 && !IsAwake() && !m_owner.m_disturbed &&
           m_owner.Object().PoseVersion() == m_restingPoseVersion;
}

void DynamicBody::NoteLookedAt() {
    m_restingPoseVersion = m_body && m_stepped && !IsAwake() ? m_owner.Object().PoseVersion() : 0;
}

void DynamicBody::BeforeStep() {
    FollowTeleport();
    if (!m_body)
        Build();
    if (!std::exchange(m_owner.m_disturbed, false))
        return;
    m_body->setLinearVelocity(ToBullet(m_owner.m_velocity));
    m_body->setAngularVelocity(m_owner.m_freezeRotation ? btVector3(0, 0, 0) : ToBullet(m_owner.m_angularVelocity));
    m_body->setGravity(m_owner.m_useGravity ? m_world.getGravity() : btVector3(0, 0, 0));
    m_body->activate();
}

BoxSweep DynamicBody::WayGone() const {
    const Vector3 from = FromBullet(m_pose * m_centerOfMass);
    const Vector3 way = FromBullet(m_body->getCenterOfMassPosition()) - from;
    return {from, way.Normalized(), way.Length()};
}

void DynamicBody::StopAt(const SurfacePoint& surface) {
    btVector3 min, max;
    m_shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 halfSize = (max - min) / 2;
    const btVector3 normal = ToBullet(surface.normal);
    const btVector3 center = ToBullet(surface.point) + normal * halfSize[halfSize.minAxis()];
    m_body->setCenterOfMassTransform(btTransform(m_body->getOrientation(), center));
    const btVector3 velocity = m_body->getLinearVelocity();
    m_body->setLinearVelocity(velocity - normal * velocity.dot(normal) * (1 + m_owner.m_bounciness));
}

void DynamicBody::AfterStep(float deltaTime) {
    m_stepped = true;
    m_previousPose = m_pose;
    m_previousRotation = m_rotation;
    if (!IsAwake()) {
        m_owner.m_velocity = m_owner.m_angularVelocity = {};
        return;
    }
    const btTransform& solved = m_body->getWorldTransform();
    m_pose = btTransform(solved.getBasis(), solved * -m_centerOfMass);
    m_rotation = m_pose.getRotation();
    NoteSettling(deltaTime);
    m_owner.m_velocity = FromBullet(m_body->getLinearVelocity());
    m_owner.m_angularVelocity = FromBullet(m_body->getAngularVelocity());
    m_shownAtRest = false;
}

void DynamicBody::NoteSettling(float deltaTime) {
    const btTransform& now = m_body->getWorldTransform();
    const btVector3 moved = (now.getOrigin() - m_settlingAt.getOrigin()).absolute();
    // The solver's pose turns as the object's does.
    const bool stayed =
        moved[moved.maxAxis()] <= k_settledReach && m_rotation.angleShortestPath(m_settlingRotation) <= k_settledTurn;
    if (!stayed) {
        m_settlingAt = now;
        m_settlingRotation = m_rotation;
        m_settlingSeconds = 0;
    } else {
        m_settlingSeconds += deltaTime;
    }
    const bool settled = m_settlingSeconds >= k_settlingSeconds;
    m_body->setSleepingThresholds(settled ? k_settledSpeed : k_sleepSpeed, settled ? k_settledSpin : k_sleepSpin);
}

void DynamicBody::Present(float fraction) {
    // Where the game moves a body shown at rest, the next step takes that over before it solves anything.
    if (m_shownAtRest)
        return;
    FollowTeleport();
    if (m_shownAtRest)
        return;
    GameObject& object = m_owner.Object();
    object.SetPosition(FromBullet(m_previousPose.getOrigin().lerp(m_pose.getOrigin(), fraction)));
    object.SetRotation(Lerp(FromBullet(m_previousRotation), FromBullet(m_rotation), fraction));
    RememberShownPose();
    m_shownAtRest = !IsAwake();
}

void DynamicBody::Build() {
    GatherShapes();
    btRigidBody::btRigidBodyConstructionInfo info(m_owner.m_mass, nullptr, &*m_shape,
                                                  InertiaOf(*m_shape, m_owner.m_mass));
    info.m_startWorldTransform = btTransform(m_pose.getBasis(), m_pose * m_centerOfMass);
    info.m_linearDamping = DampingOf(m_owner.m_drag);
    info.m_angularDamping = DampingOf(m_owner.m_angularDrag);
    info.m_friction = m_owner.m_friction;
    info.m_restitution = m_owner.m_bounciness;
    info.m_rollingFriction = k_rollingFriction;
    info.m_linearSleepingThreshold = k_sleepSpeed;
    info.m_angularSleepingThreshold = k_sleepSpin;
    m_body.emplace(info);
    m_body->setUserPointer(m_firstSolid);
    m_body->setAngularFactor(m_owner.m_freezeRotation ? 0 : 1);
    m_world.addRigidBody(&*m_body);
    m_builtScale = m_owner.Object().WorldScale();
    m_owner.m_disturbed = true;
}

void DynamicBody::GatherShapes() {
    m_firstSolid = nullptr;
    // Visited in place: a ragdoll builds a body for each bone at a death, in the middle of a fight.
    const auto gather = [this](Collider& collider) {
        ColliderProxy& proxy = ColliderProxy::Of(collider);
        if (!proxy.scene || collider.AttachedBody() != &m_owner)
            return;
        proxy.AttachBody(m_owner);
        if (proxy.trigger)
            return;
        m_parts.push_back(MakeMovingShape(collider.WorldShape()));
        m_firstSolid = m_firstSolid ? m_firstSolid : &proxy;
    };
    m_owner.Object().ForEachObject(
        [&](GameObject& object) {
            for (const auto& component : object.Components()) {
                if (Collider* collider = AsCollider(*component))
                    gather(*collider);
            }
        },
        Inactive::Skip);
    const btTransform shown = PoseOf(m_owner.Object());
    if (m_parts.empty())
        m_parts.push_back({std::make_unique<btSphereShape>(k_bareRadius), shown});

    m_centerOfMass.setZero();
    for (const BulletShape& part : m_parts)
        m_centerOfMass += shown.invXform(part.pose.getOrigin()) / static_cast<float>(m_parts.size());
    m_shape.emplace(false);
    for (const BulletShape& part : m_parts)
        m_shape->addChildShape(ToBodySpace(shown.inverseTimes(part.pose)), part.shape.get());
}

void DynamicBody::FollowTeleport() {
    const GameObject& object = m_owner.Object();
    const bool untouched = object.LocalPosition() == m_shownPosition && object.LocalRotation() == m_shownRotation;
    if (untouched && m_stepped)
        return;
    m_previousPose = m_pose = PoseOf(object);
    m_previousRotation = m_rotation = m_pose.getRotation();
    m_shownAtRest = true;
    RememberShownPose();
    if (!m_body)
        return;
    m_body->setCenterOfMassTransform(btTransform(m_pose.getBasis(), m_pose * m_centerOfMass));
    m_body->activate();
}

void DynamicBody::RememberShownPose() {
    m_shownPosition = m_owner.Object().LocalPosition();
    m_shownRotation = m_owner.Object().LocalRotation();
}

JointLink::JointLink(const RagdollJoint& joint, DynamicBody& body, DynamicBody* connected, btDynamicsWorld& world)
    : m_world(world) {
    constexpr float k_leastSwing = 0.06f;
    const Vector3 twistAxis = joint.m_axis.Normalized();
    const Vector3 third = Cross(twistAxis, joint.m_swingAxis).Normalized();
    const Vector3 across = third == Vector3::Zero() ? AnyPerpendicular(twistAxis) : third;
    const btMatrix3x3 axes = BasisOf(twistAxis, Cross(across, twistAxis), across);
    const btTransform own(axes, ToBullet(Scale(joint.m_anchor, joint.Object().WorldScale())));

    // The solver's twist limit is symmetric, so the other end's frame is turned to the middle of ours.
    const Quaternion middle = Quaternion::AngleAxis((joint.m_lowTwist + joint.m_highTwist) / 2, twistAxis);
    const Quaternion base = joint.m_connectedBody ? joint.m_connectedBody->Object().Rotation() : Quaternion();
    const btMatrix3x3 restAxes = btMatrix3x3(ToBullet(joint.m_restRotation * middle)) * axes;
    const btVector3 pivot = body.ObjectPose() * own.getOrigin();
    const btTransform other =
        connected ? connected->ToBodySpace(btTransform(restAxes, connected->ObjectPose().invXform(pivot)))
                  : btTransform(btMatrix3x3(ToBullet(base)) * restAxes, pivot);

    m_constraint.emplace(connected ? *connected->Solved() : m_anchor, *body.Solved(), other, body.ToBodySpace(own));
    m_constraint->setLimit(std::max(joint.m_swing2 * k_degreesToRadians, k_leastSwing),
                           std::max(joint.m_swing1 * k_degreesToRadians, k_leastSwing),
                           (joint.m_highTwist - joint.m_lowTwist) / 2 * k_degreesToRadians);
    m_world.addConstraint(&*m_constraint, !joint.m_collisionEnabled);
}

JointLink::~JointLink() {
    m_world.removeConstraint(&*m_constraint);
}

} // namespace platform
