#pragma once

#include <bitset>

#include "game/character/motion/api/override_animator_controller.h"
#include "platform/animation/animator.h"

namespace platform {
class SkinnedMeshRenderer;
}

namespace game {

/// Plays a character's actions on a second skeleton, the override one, and late in each frame lays that pose over the
/// base skeleton with a fade in, a fade out and a mask. Idle for a while, it switches the override animators off.
class OverrideAnimatorController final : public Component, public IOverrideAnimatorController {
public:
    /// The longest bone list that a mask covers.
    static constexpr size_t k_maxBones = 100;
    /// The late frames after the last action before the override animators stop.
    static constexpr int k_idleFramesBeforeSleep = 61;

    Animator* SkinAnimator() const override { return m_skinOverrideAnimator; }
    Animator* LogicAnimator() const override { return m_logicOverrideAnimator; }
    const AnimationData* CurrentPlayedAnim() const override { return m_currentAnim; }
    const SequenceData* CurrentPlayedSeq() const override { return m_currentSeq; }

    IOverrideAnimatorController& Bind(const OverrideAnimatorConfig& config) override;
    const AnimationData* GetAnimationData(const std::string& animName) const override;
    const SequenceData* GetSequenceData(const std::string& sequenceName) const override;
    bool TryPlaySequence(const std::string& sequenceName, float additionalDuration) override;
    bool TryStopCurrentSequence() override;
    bool TryStopCurrentAnim() override;
    bool TryPlayAnim(const std::string& animName, const AnimationData*& animationData, uint8_t loopCount = 1,
                     bool infinite = false, float maxWeight = 1) override;
    void OnLateUpdate() override;

    /// The weight at which the last late frame laid the override pose over the base one.
    float LastBlendWeight() const { return m_lastWeight; }

    void Describe(Fields& fields) override;

private:
    struct AnimationState {
        float time = 0;
        uint8_t loopCount = 1;
        bool infinite = false;
        float maxWeight = 1;
    };
    struct SequenceState {
        float time = 0;
        float duration = 0;
    };
    struct Fade {
        float in = 0;
        float out = 0;
    };
    using ResolvedMask = std::pair<const AvatarMask*, std::bitset<k_maxBones>>;

    void OnEnable() override;
    void OnDisable() override;

    void FindBones();
    /// Turns each mask of the configuration into the set of base bones that it covers, once.
    void ResolveMasks();
    std::bitset<k_maxBones> ResolveMask(const AvatarMask& mask) const;
    void CacheMaskBonesIds(const AvatarMask* mask, bool invert, AnimatorId state);
    void PlayOnBoth(AnimatorId state, int layer);
    bool TryPlaySequenceOnce(const std::string& sequenceName, float additionalDuration, bool mayFollowUp);
    void StepAnimation();
    void StepSequence();
    void CountIdleFrames();
    /// Moves on by a frame, blends, and tells whether the end is reached.
    bool Advance(float& time, float total, bool infinite, Fade fade, float maxWeight);
    void Blend(float weight);
    /// Whether the blend lays the override pose over this base bone.
    bool IsBlended(size_t bone) const { return !m_currentMask[bone] && m_baseBones[bone] && m_overrideBones[bone]; }
    /// Poses the bones of a skeleton that the blend reads, with those above them, at once; at full weight, less the
    /// parts of the blended bones that the blend sets without reading them.
    void PoseBlendedBones(Animator* animator, std::span<const Ref<Transform>> bones, platform::HeldSet& set,
                          bool isFullWeight);
    platform::PoseParts PartsTakenAtFullWeight(size_t bone) const;
    void BlendBone(size_t bone, float weight);

    Ref<SkinnedMeshRenderer> m_mainSkinnedMeshRenderer;
    Ref<Animator> m_skinOverrideAnimator;
    Ref<Animator> m_logicOverrideAnimator;
    /// The animator of the base skeleton.
    Ref<Animator> m_baseAnimator;
    Ref<Transform> m_originBoneInWorldSpaceRot;

    const OverrideAnimatorConfig* m_config = nullptr;
    std::vector<Ref<Transform>> m_baseBones;
    std::vector<Ref<Transform>> m_overrideBones;
    bool m_hasBones = false;
    /// The base bones that each mask covers.
    std::vector<ResolvedMask> m_resolvedMasks;
    AnimatorId m_currentHashAnimForMask;
    /// Set for each bone that is left to the base animators.
    std::bitset<k_maxBones> m_currentMask;
    /// The held bones that the blend reads under the current mask, of each skeleton.
    platform::HeldSet m_baseHeld;
    platform::HeldSet m_baseHeldAtFullWeight;
    platform::HeldSet m_overrideHeld;
    std::vector<const Transform*> m_blendedBones;
    std::vector<platform::PoseParts> m_partsSetFirst;
    const AnimationData* m_currentAnim = nullptr;
    const SequenceData* m_currentSeq = nullptr;
    AnimationState m_animState;
    SequenceState m_seqState;
    int m_framesAfterEndAnim = 0;
    float m_lastWeight = 0;
};

} // namespace game
