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

/// Triggers that outlive their cluster go on alone.
void TriggerCluster::OnDestroy() {
    SetEnabled(false);
    while (!m_members.empty())
        Service<PhysicsScene>().Readd(*m_members.back());
}

} // namespace platform
