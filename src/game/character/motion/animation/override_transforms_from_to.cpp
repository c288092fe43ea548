/*
 * Moves poses from `m_fromTransforms` to `m_toTransforms`, pairing bones by index. `FrameStep` and
 * `LateStep` both end in `OverrideProcessingUpdate`, and their tests of the animator exclude each
 * other, so one animator state never triggers both. The offset lists are read by the same index
 * and may be shorter than the bone lists.
 */
#include "game/character/motion/animation/override_transforms_from_to.h"

#include "platform/animation/animator.h"

namespace game {
namespace {

bool TryGetOffset(const std::vector<Vector3>& offsets, int index, Vector3& offset) {
    const bool exists = index >= 0 && index < std::ssize(offsets);
    offset = exists ? offsets[index] : Vector3::Zero();
    return exists;
}

} // namespace

void OverrideTransformsFromTo::Describe(Fields& fields) {
    fields.Optional("animator", m_animator);
    fields.Required("fromTransforms", m_fromTransforms);
    fields.Required("toTransforms", m_toTransforms);
    fields.Optional("manualUpdate", m_manualUpdate);
    fields.Optional("useLocalOffsets", m_useLocalOffsets);
    fields.Optional("offsetLocalPositions", m_offsetLocalPositions);
    fields.Optional("offsetLocalRotations", m_offsetLocalRotations);
    // `OverrideProcessingUpdate` indexes the target list by the source's index with no test of its
    // own, so it relies on this. Surplus targets are left alone.
    if (fields.IsReading())
        fields.Check(m_toTransforms.size() >= m_fromTransforms.size(), "each bone to copy from needs one to copy to");
}

bool OverrideTransformsFromTo::TryGetLocalPositionOffset(int indexBone, Vector3& offset) const {
    return TryGetOffset(m_offsetLocalPositions, indexBone, offset);
}

bool OverrideTransformsFromTo::TryGetLocalRotationOffset(int indexBone, Vector3& offset) const {
    return TryGetOffset(m_offsetLocalRotations, indexBone, offset);
}

void OverrideTransformsFromTo::FrameStep() {
    // A missing animator counts as a disabled one, and `m_manualUpdate` has no say here.
    if (!m_animator || !m_animator->IsEnabled())
        OverrideProcessingUpdate();
}

void OverrideTransformsFromTo::LateStep() {
    if (m_animator && m_animator->IsEnabled() && !m_manualUpdate)
        OverrideProcessingUpdate();
}

void OverrideTransformsFromTo::OverrideProcessingUpdate() {
    for (int bone = 0; bone < std::ssize(m_fromTransforms); ++bone) {
        const Transform* from = m_fromTransforms[bone];
        Transform* to = m_toTransforms[bone];
        if (!from || !to)
            continue;
        // Overwriting the whole pose first keeps the offsets from piling up: an offset of 0.1
        // stays 0.1 however many times this runs.
        to->SetPose(from->Position(), from->Rotation());
        if (!m_useLocalOffsets)
            continue;
        Vector3 offset;
        if (TryGetLocalPositionOffset(bone, offset))
            to->SetLocalPosition(to->LocalPosition() + offset);
        // Multiplying on the right turns the bone about its own axes, after the copied rotation.
        if (TryGetLocalRotationOffset(bone, offset) && offset != Vector3::Zero())
            to->SetLocalRotation(to->LocalRotation() * Quaternion::Euler(offset));
    }
}

} // namespace game
