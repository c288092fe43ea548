#pragma once

#include "platform/math/quaternion.h"
#include "platform/scene/component.h"

namespace platform {

/// Makes one body of the solid colliders on its object and below it. A dynamic body moves its object; setting that
/// object's pose is a teleport. A kinematic one goes where its object goes.
class Rigidbody final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsKinematic() const { return m_kinematic; }
    /// Turning kinematic stops the body.
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    float Mass() const { return m_mass; }

    Vector3 Velocity() const { return m_velocity; }
    void SetVelocity(Vector3 velocity);
    /// In radians a second.
    Vector3 AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vector3 velocity);
    /// At the centre of mass; a kinematic body ignores it.
    void AddImpulse(Vector3 impulse);

private:
    friend class DynamicBody;

    void OnEnable() override;
    void OnDisable() override;

    float m_mass = 1;
    /// The rates, per second, at which the body loses speed and spin.
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    float m_friction = 0.6f;
    float m_bounciness = 0;
    bool m_useGravity = true;
    bool m_kinematic = false;
    bool m_freezeRotation = false;

    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    /// Whether the game has changed the motion since the last step.
    bool m_disturbed = false;
};

/// Ties its object's body to another: it may twist about `axis` and swing within a cone around it. Angles are in
/// degrees from the pose in which the joint was created. For a knee or an elbow, `axis` is the hinge and the swings are
/// 0.
class RagdollJoint final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether the two bodies collide with each other.
    void SetCollisionEnabled(bool enabled);

private:
    friend class JointLink;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Rigidbody> m_body;
    /// By default, the nearest body above.
    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor;
    Vector3 m_axis = Vector3::Right();
    Vector3 m_swingAxis = Vector3::Up();
    float m_lowTwist = -20;
    float m_highTwist = 20;
    /// About `swingAxis`, and about the third axis.
    float m_swing1 = 40;
    float m_swing2 = 40;
    bool m_collisionEnabled = false;
    /// This body's rotation as the connected one sees it.
    Quaternion m_restRotation;
};

} // namespace platform
