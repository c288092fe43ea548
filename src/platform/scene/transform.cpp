#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {

Vector3 Unscale(Vector3 v, Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis)
        v[axis] = scale[axis] == 0 ? 0 : v[axis] / scale[axis];
    return v;
}

void Transform::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    ReleasePose();
    if (position == m_localPosition && rotation == m_localRotation && scale == m_localScale)
        return;
    m_localPosition = position;
    m_localRotation = rotation;
    m_localScale = scale;
    MarkStale();
}

// A world matrix's last column is the parent's matrix times the position with a fourth coordinate of 1, summed in
// that order; the parent's last column times 1 is itself, so the point transformed gives the same bits.
Vector3 Transform::PositionFromParent() const {
    if (!m_isStale)
        return m_world.matrix.Translation();
    ReleasePose();
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

Quaternion Transform::RotationFromParent() const {
    if (!m_isStale)
        return m_world.rotation;
    ReleasePose();
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation((m_parent ? m_parent->Rotation().Inverse() * rotation : rotation).Normalized());
}

void Transform::SetPose(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    if (!Approximately(point, Position()))
        SetRotation(Quaternion::LookRotation(point - Position(), up));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    ReleasePose();
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    return Unscale(m_localRotation.Inverse() * (inParent - m_localPosition), m_localScale);
}

// The world pose is written in place: a parent's is another transform's, never this one.
void Transform::RefreshWorldPose() const {
    ReleasePose();
    const Matrix4 local = Matrix4::FromPose(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        const CachedPose& parent = m_parent->WorldPose();
        m_world.matrix = parent.matrix * local;
        m_world.rotation = parent.rotation * m_localRotation;
        m_world.scale = Scale(parent.scale, m_localScale);
    } else {
        m_world.matrix = local;
        m_world.rotation = m_localRotation;
        m_world.scale = m_localScale;
    }
    m_world.version = std::max(m_world.version + 1, 1u);
    m_isStale = false;
}

// The children are marked before the transform's own listeners hear of it. Most transforms have no listener, and the
// raise is passed over for them.
void Transform::MarkFreshStale() {
    m_isStale = true;
    for (GameObject* child : m_children)
        if (!child->m_isStale)
            child->MarkFreshStale();
    if (OnMovedEvent.MayHaveHandlers())
        OnMovedEvent();
}

} // namespace platform
