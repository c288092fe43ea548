#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/collision_flags.h"

namespace platform {

class CapsuleMover;
class NearbySolids;
class ObstacleCache;
struct WalkerState;

/// An upright capsule that walks: it slides along walls, climbs slopes and steps, and blocks other characters.
/// Its feet are at its object's position (so it has no use for a centre), and its object's scale is ignored.
/// Setting the object's position is a teleport.
class CharacterController final : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    void Describe(Fields& fields) override;

    /// Call once a frame. There is no gravity but that in `motion`. Does nothing while disabled.
    CollisionFlags Move(Vector3 motion);
    /// Whether the last move ended on walkable ground; it must have pressed down for that.
    bool IsGrounded() const { return m_touched.below; }
    /// What the last move achieved, per second.
    Vector3 Velocity() const { return m_velocity; }

    float Height() const { return m_height; }
    void SetHeight(float height) { Reshape(m_height, height); }
    float Radius() const { return m_radius; }
    Shape WorldShape() const override;
    /// It stays upright, whichever way the character turns.
    bool FollowsPositionAlone() const override { return true; }

private:
    friend class Physics;

    void OnDisable() override;

    Vector3 Stride(WalkerState& state, Vector3 motion);
    Capsule BodyAtOrigin() const;
    void KeepSlopeLimit();
    /// Those that reach into `near`, which lies within `reach`, all that a stride that goes along `heading` (of unit
    /// length, or zero) may reach; the solids and triangles are kept around `reach`.
    void GatherObstacles(const Bounds& reach, const Bounds& near, Vector3 heading);

    float m_height = 1.7f;
    float m_radius = 0.3f;
    /// In degrees.
    float m_slopeLimit = 50;
    /// The least y of a walkable surface's normal, of the slope limit.
    float m_walkableNormalY = 0;
    float m_stepOffset = 0.35f;
    /// The gap kept to everything, so that a ray from the feet starts above the ground.
    float m_skinWidth = 0.02f;

    CollisionFlags m_touched;
    float m_supportAboveFeet = 0;
    Vector3 m_velocity;
    std::unique_ptr<CapsuleMover> m_mover;
    std::unique_ptr<ObstacleCache> m_stillMeshes;
    std::unique_ptr<NearbySolids> m_nearbySolids;
};

} // namespace platform
