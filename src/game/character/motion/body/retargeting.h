#pragma once

#include "game/core/prelude.h"

namespace game {

/// How one bone of a model differs from the same bone of another skeleton.
struct RetargetedBone {
    std::string boneToRetargetName;
    bool existPositionOffset = false;
    /// Added to the bone's local position.
    Vector3 localPositionOffset;
    bool existRotationOffset = false;
    /// Applied before the bone's local rotation.
    Quaternion localRotationOffset;
    bool existScaleOffset = false;
    /// Multiplies the bone's local scale, axis by axis.
    Vector3 localScaleOffset{1, 1, 1};

    void Describe(Fields& fields);
};

/// The offsets, bone by bone and found by name, that fit a model's bones to another skeleton.
struct RetargetingPresset final : DataAsset {
    std::vector<RetargetedBone> retargetedBones;

    /// Null for a bone that has no entry; throws `DataError` where two entries share the name.
    const RetargetedBone* Find(std::string_view boneName) const;
    /// The entry of that bone, appended if there is none yet.
    RetargetedBone& GetRetargetingBoneSettings(std::string_view boneName);

    void Describe(Fields& fields) override { fields.Optional("retargetedBones", retargetedBones); }
};

/// Every bone of a skeleton whose object is active: the root first, then depth first in the order of the children.
std::vector<Transform*> BoneList(Transform& root);
/// Divides by the length; one of (nearly) no length becomes the identity.
Quaternion NormalizedOrIdentity(Quaternion rotation);

/// Measures how the skeleton under `rootTo` differs from the one under `rootFrom`, for the authors to keep the result.
class DifferentBonesFromTo final : public Component {
public:
    /// Fills `Presset()` anew. A bone that the other skeleton lacks, or has twice, stops it with an error and false,
    /// keeping the entries made so far.
    bool DifferentTransform();
    const RetargetingPresset& Presset() const { return m_retargetPresset; }

    void Describe(Fields& fields) override;

private:
    RetargetingPresset m_retargetPresset;
    Ref<Transform> m_rootFrom;
    Ref<Transform> m_rootTo;
};

/// Applies a preset to a model's bones each time it is enabled, on top of what they hold.
class RetargetCharacterAnimation final : public Component {
public:
    void RetargetBones();
    void SetPresset(const RetargetingPresset* preset) { m_retargetPresset = preset; }
    /// The entry for the bone at that place in the list of `rootFrom`, found by the bone's name.
    const RetargetedBone* CheckBoneIsRetargeted(int boneIndex) const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;

    const RetargetingPresset* m_retargetPresset = nullptr;
    Ref<Transform> m_rootFrom;
    std::vector<Ref<Transform>> m_allCharacterBones;
};

} // namespace game
