/*
 * Turns a model by horizontal dragging and lets it spin on. OnDrag sets the speed, and FrameStep
 * damps and applies it.
 */
#include "game/ui/framework/api/drag_rotation.h"

namespace game {

void DragRotation::Describe(Fields& fields) {
    fields.Optional("rotatedTransform", m_rotatedTransform);
    fields.Optional("rotationSpeed", m_rotationSpeed);
    fields.Optional("inertia", m_inertia);
}

void DragRotation::ResetRotation() {
    if (m_rotatedTransform)
        m_rotatedTransform->SetLocalEulerAngles({0, 0, 0});
    m_currentRotationSpeed = 0;
}

void DragRotation::SetRotatedTransform(Transform* rotated) {
    m_rotatedTransform = rotated;
    ResetRotation();
}

void DragRotation::OnDrag(const PointerData& pointer) {
    // Each drag replaces the speed instead of adding to it; dragging right gives a negative turn
    // when rotationSpeed is positive.
    if (m_rotatedTransform)
        m_currentRotationSpeed = -(pointer.delta.x * m_rotationSpeed) * Time::Delta();
}

void DragRotation::FrameStep() {
    if (!Interactable || !m_rotatedTransform)
        return;
    // Applied once a frame: with an inertia of 0.9, a speed of 10 turns the model by 9 degrees,
    // then 8.1.
    m_currentRotationSpeed *= m_inertia;
    // About the world's up axis, whatever the parent's turn.
    Transform& rotated = *m_rotatedTransform;
    const Quaternion parent = rotated.Rotation() * rotated.LocalRotation().Inverse();
    const Quaternion spin = Quaternion::Euler({0, m_currentRotationSpeed, 0});
    rotated.SetLocalRotation((parent.Inverse() * spin * rotated.Rotation()).Normalized());
}

} // namespace game
