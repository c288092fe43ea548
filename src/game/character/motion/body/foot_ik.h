#pragma once

#include "game/core/prelude.h"
#include "platform/model/clip_data.h"

namespace platform {
class MultiParentConstraint;
class TwoBoneIkConstraint;
} // namespace platform

namespace game {

/// Carries one animation event, with its number, its float and its text, to handlers that the authors bind.
using AnimationEventHook = Event<const ClipEvent&>;

/// Keeps one foot of a model on uneven ground: where the ground under the foot lies above the foot's lowest allowed
/// height, a two-bone IK places the foot on it, turned to its slope. It runs by itself, late in each frame.
class FootIK final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void LateStep() override;

    Ref<MultiParentConstraint> m_footRefConstraint;
    Ref<Transform> m_footMinHeightPosition;
    Ref<Transform> m_footRayOrigin;
    Ref<Transform> m_footTarget;
    Ref<Transform> m_footBone;
    Ref<TwoBoneIkConstraint> m_footIK;
    /// How far below the ray origin the ray starts.
    float m_offsetYRefBoneOrigin = 0.1f;
    /// The target's height above the ground.
    float m_offsetYBoneOrigin = 0.1f;
    float m_rayDistance = 0.1f;
    LayerMask m_mask;
};

} // namespace game
