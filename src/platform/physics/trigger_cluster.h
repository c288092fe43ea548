#pragma once

#include "platform/physics/geometry/shape.h"
#include "platform/scene/component.h"

namespace platform {

struct ColliderProxy;

/// Stands in for all triggers on this object and below it, such as those on a skeleton's bones: their poses are read
/// only when a query or another trigger reaches this sphere, which must hold them in every pose.
class TriggerCluster final : public Component {
public:
    /// Raised before the poses are read: the moment for an animator to sample its skeleton.
    Event<> OnPoseNeededEvent;

    void Describe(Fields& fields) override;

    Capsule WorldSphere() const;
    /// Whether the sphere may have moved since `ReadWorldSphere`.
    bool MayHaveMoved() const { return m_mayHaveMoved; }
    /// `WorldSphere`, for one that asks `MayHaveMoved` afterwards.
    Capsule ReadWorldSphere() {
        m_mayHaveMoved = false;
        return WorldSphere();
    }

private:
    friend class ColliderIndex;

    void OnCreate() override;
    void OnDestroy() override;

    Vector3 m_center{0, 0.9f, 0};
    float m_radius = 1.5f;
    std::vector<ColliderProxy*> m_members;
    /// Changes whenever a member joins or leaves, and is never the same in two clusters.
    std::uint64_t m_membership = 0;
    bool m_mayHaveMoved = true;
};

} // namespace platform
