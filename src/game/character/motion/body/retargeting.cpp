/*
 * Measures how two skeletons differ and applies such differences to a model, matching bones by
 * object name throughout. One component walks the source skeleton, finds each bone's only namesake
 * in the target and writes an entry into its own preset. The other collects its bones once at
 * creation, then looks each one up in an assigned preset whenever it is enabled and changes its
 * local transform. Both rely on the same depth-first bone list.
 */
#include "game/character/motion/body/retargeting.h"

namespace game {
namespace {

// The square of about 0.00001, as it is compared with squared lengths; the scales are tested
// against it too.
constexpr float k_samePositionSqrDistance = 9.99999944e-11f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// allows a turn of about 0.16 degrees.
constexpr float k_sameRotationDot = 0.999999f;
constexpr float k_minQuaternionLength = 1e-5f;

// Divides axis by axis; no axis of `b` may be zero.
Vector3 Divide(Vector3 a, Vector3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

void AppendBones(Transform& bone, std::vector<Transform*>& bones) {
    // An inactive bone ends the walk here, so the whole branch below it is left out as well.
    if (!bone.Object().IsActiveInHierarchy())
        return;
    bones.push_back(&bone);
    for (GameObject* child : bone.Children())
        AppendBones(*child, bones);
}

/// The one bone of that name, or null with an error where there is none or more than one.
Transform* FindOnly(std::span<Transform* const> bones, const std::string& name) {
    Transform* found = nullptr;
    for (Transform* bone : bones)
        if (bone->Object().Name() == name) {
            // The search goes on after the first match, since only a full pass shows that the name
            // is unique.
            if (found) {
                LogError("DifferentBonesFromTo: two bones are named {}", name);
                return nullptr;
            }
            found = bone;
        }
    if (!found)
        LogError("DifferentBonesFromTo: no bone is named {}", name);
    return found;
}

} // namespace

void RetargetedBone::Describe(Fields& fields) {
    fields.Required("boneToRetargetName", boneToRetargetName);
    fields.Optional("existPositionOffset", existPositionOffset);
    fields.Optional("localPositionOffset", localPositionOffset);
    fields.Optional("existRotationOffset", existRotationOffset);
    fields.Optional("localRotationOffset", localRotationOffset);
    fields.Optional("existScaleOffset", existScaleOffset);
    fields.Optional("localScaleOffset", localScaleOffset);
}

const RetargetedBone* RetargetingPresset::Find(std::string_view boneName) const {
    const RetargetedBone* found = nullptr;
    for (const RetargetedBone& bone : retargetedBones)
        if (bone.boneToRetargetName == boneName) {
            // Scans to the end, so that a doubled entry is reported instead of the first one
            // silently winning.
            if (found)
                throw DataError(fmt::format("{}: two entries for the bone {}", Name(), boneName));
            found = &bone;
        }
    return found;
}

// The cast is allowed because this method is not const, so the entries are not either. The
// returned reference holds only until the list next grows, so use it before asking for another
// bone. A doubled name throws from `Find`.
RetargetedBone& RetargetingPresset::GetRetargetingBoneSettings(std::string_view boneName) {
    if (const RetargetedBone* found = Find(boneName))
        return const_cast<RetargetedBone&>(*found);
    return retargetedBones.emplace_back(RetargetedBone{.boneToRetargetName = std::string(boneName)});
}

std::vector<Transform*> BoneList(Transform& root) {
    std::vector<Transform*> bones;
    AppendBones(root, bones);
    return bones;
}

Quaternion NormalizedOrIdentity(Quaternion rotation) {
    const float length = std::sqrt(Dot(rotation, rotation));
    // Dividing by a length near zero would give huge or invalid components. A rotation of (0, 0,
    // 0, 2) has length 2 and becomes (0, 0, 0, 1).
    if (length < k_minQuaternionLength)
        return Quaternion::Identity();
    return {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length};
}

void DifferentBonesFromTo::Describe(Fields& fields) {
    fields.Required("rootFrom", m_rootFrom);
    fields.Required("rootTo", m_rootTo);
}

bool DifferentBonesFromTo::DifferentTransform() {
    m_retargetPresset.retargetedBones.clear();
    const std::vector<Transform*> targets = BoneList(*m_rootTo);
    for (const Transform* source : BoneList(*m_rootFrom)) {
        const Transform* target = FindOnly(targets, source->Object().Name());
        if (!target)
            return false;
        const bool samePosition =
            (target->LocalPosition() - source->LocalPosition()).SqrLength() < k_samePositionSqrDistance;
        const bool sameRotation = Dot(target->LocalRotation(), source->LocalRotation()) > k_sameRotationDot;
        if (samePosition && sameRotation)
            continue;
        RetargetedBone& entry = m_retargetPresset.GetRetargetingBoneSettings(source->Object().Name());
        if (!samePosition) {
            entry.existPositionOffset = true;
            entry.localPositionOffset = target->LocalPosition() - Scale(source->LocalPosition(), target->LocalScale());
        }
        if (!sameRotation) {
            entry.existRotationOffset = true;
            entry.localRotationOffset =
                NormalizedOrIdentity(target->LocalRotation()).Inverse() * NormalizedOrIdentity(source->LocalRotation());
        }
        if ((target->LocalScale() - source->LocalScale()).SqrLength() >= k_samePositionSqrDistance) {
            entry.existScaleOffset = true;
            // The quotient is what `RetargetBones` multiplies by: a source scale of 0.5 and a
            // target scale of 1 store 2, and 0.5 times 2 is 1 again.
            entry.localScaleOffset = Divide(target->LocalScale(), source->LocalScale());
        }
    }
    return true;
}

void RetargetCharacterAnimation::Describe(Fields& fields) {
    fields.Optional("retargetPresset", m_retargetPresset);
    fields.Required("rootFrom", m_rootFrom);
}

// The list is taken once. A bone that is added or activated later is not in it and stays as it is.
void RetargetCharacterAnimation::OnCreate() {
    for (Transform* bone : BoneList(*m_rootFrom))
        m_allCharacterBones.emplace_back(bone);
}

void RetargetCharacterAnimation::OnEnable() {
    if (m_retargetPresset && !m_retargetPresset->retargetedBones.empty() && !m_allCharacterBones.empty())
        RetargetBones();
}

const RetargetedBone* RetargetCharacterAnimation::CheckBoneIsRetargeted(int boneIndex) const {
    // `at` throws for an index outside the list, and a negative index becomes a huge one and
    // throws too. A bone that is gone, or no preset, gives null.
    const Transform* bone = m_allCharacterBones.at(static_cast<std::size_t>(boneIndex)).Get();
    return bone && m_retargetPresset ? m_retargetPresset->Find(bone->Object().Name()) : nullptr;
}

// Offsets build on the current values, so calls add up: a position offset of 0.1 applied twice
// moves the bone by 0.2 unless something resets it in between.
void RetargetCharacterAnimation::RetargetBones() {
    for (int index = 0; index < std::ssize(m_allCharacterBones); ++index) {
        const RetargetedBone* entry = CheckBoneIsRetargeted(index);
        Transform* bone = m_allCharacterBones[static_cast<std::size_t>(index)].Get();
        if (!entry || !bone)
            continue;
        if (entry->existPositionOffset)
            bone->SetLocalPosition(bone->LocalPosition() + entry->localPositionOffset);
        // Both factors and their product are normalized, so that rounding in stored or repeated
        // rotations cannot build up into a skewed bone.
        if (entry->existRotationOffset)
            bone->SetLocalRotation(NormalizedOrIdentity(NormalizedOrIdentity(entry->localRotationOffset) *
                                                        NormalizedOrIdentity(bone->LocalRotation())));
        if (entry->existScaleOffset)
            bone->SetLocalScale(Scale(entry->localScaleOffset, bone->LocalScale()));
    }
}

} // namespace game
