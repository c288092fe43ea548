/*
 * Keeps the simulation's bodies and joints in step with the components that are enabled. A body is
 * in the simulation while it is enabled and not kinematic; its velocity setters store the value
 * and raise m_disturbed. A joint settles its two bodies and its rest rotation once, at creation,
 * and joins or leaves the simulation as it is enabled or disabled.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/internal/physics_scene.h"

namespace platform {
namespace {

Simulation& GetSimulation() {
    return Service<PhysicsScene>().GetSimulation();
}

} // namespace

void Rigidbody::Describe(Fields& fields) {
    fields.Optional("mass", m_mass);
    fields.Optional("drag", m_drag);
    fields.Optional("angularDrag", m_angularDrag);
    fields.Optional("friction", m_friction);
    fields.Optional("bounciness", m_bounciness);
    fields.Optional("useGravity", m_useGravity);
    fields.Optional("kinematic", m_kinematic);
    fields.Optional("freezeRotation", m_freezeRotation);
    // AddImpulse divides by the mass.
    fields.Check(m_mass > 0, "mass must be above 0");
}

void Rigidbody::SetKinematic(bool kinematic) {
    // The early return lets a call that changes nothing keep the body's velocity.
    if (std::exchange(m_kinematic, kinematic) == kinematic)
        return;
    m_velocity = m_angularVelocity = {};
    if (kinematic)
        GetSimulation().Remove(*this);
    else if (IsActiveAndEnabled())
        GetSimulation().Add(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    // The |= keeps a mark that an earlier change has set.
    m_disturbed |= std::exchange(m_useGravity, useGravity) != useGravity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    // A NaN or infinite vector is dropped and the old velocity stays.
    if (m_kinematic || !velocity.IsFinite())
        return;
    m_velocity = velocity;
    m_disturbed = true;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (m_kinematic || !velocity.IsFinite())
        return;
    m_angularVelocity = velocity;
    m_disturbed = true;
}

void Rigidbody::AddImpulse(Vector3 impulse) {
    // An impulse of 10 on a mass of 2 adds 5 to the speed. SetVelocity brings its checks for
    // kinematic bodies and finite values.
    SetVelocity(m_velocity + impulse / m_mass);
}

void Rigidbody::OnEnable() {
    if (!m_kinematic)
        GetSimulation().Add(*this);
}

void Rigidbody::OnDisable() {
    GetSimulation().Remove(*this);
    m_velocity = m_angularVelocity = {};
}

void RagdollJoint::Describe(Fields& fields) {
    fields.Optional("connectedBody", m_connectedBody);
    fields.Optional("anchor", m_anchor);
    fields.Optional("axis", m_axis);
    fields.Optional("swingAxis", m_swingAxis);
    fields.Optional("lowTwist", m_lowTwist);
    fields.Optional("highTwist", m_highTwist);
    fields.Optional("swing1", m_swing1);
    fields.Optional("swing2", m_swing2);
    fields.Optional("collisionEnabled", m_collisionEnabled);
}

void RagdollJoint::SetCollisionEnabled(bool enabled) {
    if (std::exchange(m_collisionEnabled, enabled) == enabled || !IsActiveAndEnabled())
        return;
    // Taken out and added again so that the simulation receives the joint with the new flag; a
    // joint that is not active gets there through OnEnable.
    GetSimulation().Remove(*this);
    GetSimulation().Add(*this);
}

void RagdollJoint::OnCreate() {
    m_body = Object().Find<Rigidbody>();
    // The search starts at the parent, or it could find this object's own body.
    if (!m_connectedBody && Object().Parent())
        m_connectedBody = Object().Parent()->FindInAncestors<Rigidbody>();
    // With no connected body this is the identity, so the rest rotation is the world rotation.
    // With the connected body turned by 30 degrees and this one by 50 about the same axis, it is
    // 20.
    const Quaternion connected = m_connectedBody ? m_connectedBody->Object().Rotation() : Quaternion();
    m_restRotation = connected.Inverse() * Object().Rotation();
}

void RagdollJoint::OnEnable() {
    GetSimulation().Add(*this);
}

void RagdollJoint::OnDisable() {
    GetSimulation().Remove(*this);
}

} // namespace platform
