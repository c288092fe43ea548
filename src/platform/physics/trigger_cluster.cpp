#include "platform/physics/trigger_cluster.h"

#include "platform/physics/internal/physics_scene.h"

namespace platform {

void TriggerCluster::Describe(Fields& fields) {
    fields.Optional("center", m_center);
    fields.Optional("radius", m_radius);
}

Capsule TriggerCluster::WorldSphere() const {
    const Vector3 center = Object().TransformPoint(m_center);
    return {center, center, m_radius};
}

void TriggerCluster::OnCreate() {
    // For the whole life, as a disabled cluster may still hold members. The pose is read after each move that this
    // takes note of, so that the next move is told again.
    Object().OnMovedEvent.Add(this, [this] { m_mayHaveMoved = true; });
}

/// Triggers that outlive their cluster go on alone.
void TriggerCluster::OnDestroy() {
    SetEnabled(false);
    while (!m_members.empty())
        Service<PhysicsScene>().Readd(*m_members.back());
}

} // namespace platform
