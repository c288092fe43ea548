#pragma once

#include "game/core/prelude.h"

namespace platform {
class Animator;
}

namespace game {

/// Copies the world pose of one list of bones onto another, such as a separately animated part onto the body that
/// carries it, with optional local offsets. While its animator is disabled it does so by itself in each frame step;
/// with `manualUpdate` off it does so in each late step; otherwise whoever owns it calls `OverrideProcessingUpdate`.
class OverrideTransformsFromTo final : public Component {
public:
    Animator* PartAnimator() const { return m_animator; }
    void OverrideProcessingUpdate();
    /// False, with a zero offset, for a bone that has none.
    bool TryGetLocalPositionOffset(int indexBone, Vector3& offset) const;
    bool TryGetLocalRotationOffset(int indexBone, Vector3& offset) const;

    void Describe(Fields& fields) override;

private:
    void FrameStep() override;
    void LateStep() override;

    Ref<Animator> m_animator;
    std::vector<Ref<Transform>> m_fromTransforms;
    std::vector<Ref<Transform>> m_toTransforms;
    bool m_manualUpdate = true;
    bool m_useLocalOffsets = false;
    std::vector<Vector3> m_offsetLocalPositions;
    /// Euler angles, in degrees.
    std::vector<Vector3> m_offsetLocalRotations;
};

} // namespace game
