#pragma once

#include "game/core/prelude.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace game {

/// Spins a model about the world's up axis by horizontal drags, and lets it coast to a stop.
class DragRotation final : public Component, public IDragListener {
public:
    /// The spin applies only while true; drags still set its speed.
    bool Interactable = true;

    /// Upright and still.
    void ResetRotation();
    void SetRotatedTransform(Transform* rotated);
    Transform* RotatedTransform() const { return m_rotatedTransform.Get(); }

    void OnDrag(const PointerData& pointer) override;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override { ResetRotation(); }
    void FrameStep() override;

    Ref<Transform> m_rotatedTransform;
    float m_rotationSpeed = 3;
    /// Kept of the speed each frame.
    float m_inertia = 0.95f;
    /// Degrees per frame.
    float m_currentRotationSpeed = 0;
};

} // namespace game
