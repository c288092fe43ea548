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

// Without a turn or a scale, a point moved back that is finite and has no negative zero is what the turn back by the
// rotation of none and the division by one give: they add only zeros to it and divide it by one.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    ReleasePose();
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vector3 moved = inParent - m_localPosition;
    if (Matrix4::IsMoveAlone(m_localRotation, m_localScale) &&
        AreFiniteWithoutNegativeZero(Vector4{moved.x, moved.y, moved.z, 0}))
        return moved;
    return Unscale(m_localRotation.Inverse() * moved, m_localScale);
}

// The world pose is written in place: a parent's is another transform's, never this one. A child that only moves,
// below a parent whose matrix and rotation are finite and have no negative zero, takes the parent's axes and rotation
// as they are, which is what the products with the identity's columns and the rotation of none give.
void Transform::RefreshWorldPose() const {
    ReleasePose();
    if (!m_parent) {
        m_world.matrix = Matrix4::FromPose(m_localPosition, m_localRotation, m_localScale);
        m_world.rotation = m_localRotation;
        m_world.scale = m_localScale;
    } else if (const CachedPose& parent = m_parent->WorldPose();
               Matrix4::IsMoveAlone(m_localRotation, m_localScale) &&
               AreFiniteWithoutNegativeZero(parent.matrix.columns[0], parent.matrix.columns[1],
                                            parent.matrix.columns[2], parent.matrix.columns[3], parent.rotation)) {
        m_world.matrix = parent.matrix.MovedBy(m_localPosition);
        m_world.rotation = parent.rotation;
        m_world.scale = Scale(parent.scale, m_localScale);
    } else {
        m_world.matrix = parent.matrix * Matrix4::FromPose(m_localPosition, m_localRotation, m_localScale);
        m_world.rotation = parent.rotation * m_localRotation;
        m_world.scale = Scale(parent.scale, m_localScale);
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
