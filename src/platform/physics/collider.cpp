/*
 * Ties a collider's enabled state to the physics scene and turns its fields into world-space
 * shapes. Enabling adds the proxy to the scene; moves, changed dimensions and trigger changes are
 * then passed on through it until disabling removes it. Each shape is worked out afresh from the
 * object's transform, and only a mesh's tree is kept between calls.
 */
#include "platform/physics/collider.h"

#include "platform/model/mesh.h"
#include "platform/physics/internal/physics_scene.h"
#include "platform/physics/rigidbody.h"

namespace platform {
namespace {

/// Things grow from a scale of zero, and a mesh's space must stay invertible meanwhile.
float AwayFromZero(float scale) {
    constexpr float k_leastScale = 1e-4f;
    // The sign is kept, so a mirrored mesh stays mirrored: -0.00001 becomes -0.0001.
    return Sign(scale) * std::max(std::abs(scale), k_leastScale);
}

} // namespace

Collider::Collider() : m_proxy(std::make_unique<ColliderProxy>(*this)) {}

Collider::~Collider() = default;

void Collider::Describe(Fields& fields) {
    fields.Optional("center", m_center);
    fields.Optional("trigger", m_trigger);
}

void Collider::SetTrigger(bool trigger) {
    // The exchange stores the new value even when the proxy has no scene to tell.
    if (std::exchange(m_trigger, trigger) != trigger && m_proxy->scene)
        m_proxy->scene->Readd(*m_proxy);
}

Rigidbody* Collider::AttachedBody() const {
    return Object().FindInAncestors<Rigidbody>();
}

void Collider::OnEnable() {
    WhileEnabled(Object().OnMovedEvent, &Collider::NoteMoved);
    Service<PhysicsScene>().Add(*m_proxy);
}

void Collider::OnDisable() {
    m_proxy->scene->Remove(*m_proxy);
}

void Collider::NoteMoved() {
    m_proxy->scene->NoteMoved(*m_proxy);
}

void Collider::NoteReshaped() {
    if (m_proxy->scene)
        m_proxy->scene->NoteReshaped(*m_proxy);
}

Vector3 Collider::WorldCenter() const {
    return Object().TransformPoint(m_center);
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("size", m_size);
}

Shape BoxCollider::WorldShape() const {
    // A mirroring scale would otherwise give negative half sizes.
    return OrientedBox(WorldCenter(), Abs(Scale(m_size, Object().WorldScale())) / 2, Object().Rotation());
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", m_radius);
}

Shape SphereCollider::WorldShape() const {
    const Vector3 scale = Abs(Object().WorldScale());
    const Vector3 center = WorldCenter();
    // A sphere is a capsule whose ends coincide. Radius 0.5 at scale (1, 2, 3) gives 1.5.
    return Capsule{center, center, m_radius * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", m_radius);
    fields.Optional("height", m_height);
    fields.Optional("axis", m_axis);
}

Shape CapsuleCollider::WorldShape() const {
    const int axis = static_cast<int>(m_axis);
    const Vector3 scale = Abs(Object().WorldScale());
    // The two axes across the capsule set its thickness: for Y (1) these are Z (2) and X (0).
    const float radius = m_radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    Vector3 halfSpine;
    // Height 2 and radius 0.5 at scale 1 leave 0.5 each way. A height below twice the radius gives
    // a sphere, not a reversed spine.
    halfSpine[axis] = std::max(m_height * scale[axis] / 2 - radius, 0.0f);
    halfSpine = Object().Rotation() * halfSpine;
    const Vector3 center = WorldCenter();
    return Capsule{center - halfSpine, center + halfSpine, radius};
}

void MeshCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Required("mesh", m_mesh);
}

void MeshCollider::SetMesh(const Mesh* mesh) {
    // Dropped before Reshape notifies the scene, so that a shape asked for meanwhile cannot use
    // the old mesh's triangles.
    m_tree.reset();
    Reshape(m_mesh, mesh);
}

Shape MeshCollider::WorldShape() const {
    if (!m_tree)
        m_tree = Service<PhysicsScene>().TreeOf(m_mesh);
    const Vector3 scale = Object().WorldScale();
    const Vector3 safeScale{AwayFromZero(scale.x), AwayFromZero(scale.y), AwayFromZero(scale.z)};
    return PlacedMesh{m_tree, {WorldCenter(), safeScale, Object().Rotation()}};
}

} // namespace platform
