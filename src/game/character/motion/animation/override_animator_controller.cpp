/*
 * Lays one action at a time, an animation or a sequence, from an override skeleton over the base
 * one. Bind comes first: it pairs the bones of both skeletons by name and resolves the masks, and
 * without its configuration every play request fails. A play request picks the mask, restarts the
 * clock and starts the state on the override animators, but moves no base bone. That happens in
 * OnLateUpdate, which advances the clock, turns it into a weight and blends bone by bone. The two
 * bone lists and the mask share one index, so they must stay in step.
 */
#include "game/character/motion/animation/override_animator_controller.h"

#include "platform/animation/animator.h"
#include "platform/animation/avatar_mask.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

// A request for a lower maximum is raised to this, so a maximum of 0 still plays at 0.2.
constexpr float k_leastMaxWeight = 0.2f;

// The first of several entries with the same name wins. The result points into the vector, and the
// current action is kept as such a pointer across frames, so the configuration's lists must not be
// changed or freed while an action plays.
template <typename Entry>
const Entry* FindByName(const std::vector<Entry>& entries, std::string Entry::* name, const std::string& wanted) {
    const auto found = std::ranges::find(entries, wanted, name);
    return found == entries.end() ? nullptr : &*found;
}

/// Rises over the fade in, falls over the fade out before the end, and is 1 between them.
float FadeWeight(float time, float total, float fadeIn, float fadeOut) {
    // With a total of 2, a fade in of 0.5 and a fade out of 0.25, time 0.1 gives 0.2 and time 1.9
    // gives 0.4. The strict comparisons also keep a fade of 0 from being divided by. The fade in
    // is tested first, so it wins where the two overlap in a short action.
    if (fadeIn > time)
        return time / fadeIn;
    if (total - time < fadeOut)
        return (total - time) / fadeOut;
    return 1;
}

} // namespace

void OverrideAnimatorController::Describe(Fields& fields) {
    fields.Required("mainSkinnedMeshRenderer", m_mainSkinnedMeshRenderer);
    fields.Required("skinOverrideAnimator", m_skinOverrideAnimator);
    fields.Optional("logicOverrideAnimator", m_logicOverrideAnimator);
    // Left unset, no bone is turned in the world's frame and the whole skeleton blends in local
    // space.
    fields.Optional("originBoneInWorldSpaceRot", m_originBoneInWorldSpaceRot);
}

IOverrideAnimatorController& OverrideAnimatorController::Bind(const OverrideAnimatorConfig& config) {
    // The first configuration stays for good; a later Bind with another one changes nothing.
    if (!m_config)
        m_config = &config;
    // The bones must be known before the masks, which are stored as bone indices.
    FindBones();
    ResolveMasks();
    return *this;
}

void OverrideAnimatorController::OnEnable() {
    for (Animator* animator : {m_skinOverrideAnimator.Get(), m_logicOverrideAnimator.Get()})
        if (animator)
            animator->Advance(0);
}

// Stopping raises no completion event, so whoever waits for one gets none when the component is
// disabled in mid-action.
void OverrideAnimatorController::OnDisable() {
    TryStopCurrentAnim();
    TryStopCurrentSequence();
}

// The base skeleton's bones, from its root down, each with its namesake in the override skeleton.
void OverrideAnimatorController::FindBones() {
    // The flag is set before the references are checked, so the search runs once even if a
    // reference is missing, and a later Bind does not repeat it.
    if (std::exchange(m_hasBones, true) || !m_mainSkinnedMeshRenderer || !m_skinOverrideAnimator)
        return;
    const std::span<const Ref<Transform>> bones = m_mainSkinnedMeshRenderer->Bones();
    const auto isBone = [&](const Transform* object) {
        return object && std::ranges::any_of(bones, [&](const Ref<Transform>& bone) { return bone.Get() == object; });
    };
    // The root is the first bone whose parent is not itself in the renderer's list.
    const auto root =
        std::ranges::find_if(bones, [&](const Ref<Transform>& bone) { return bone && !isBone(bone->Parent()); });
    if (root == bones.end())
        return;
    m_baseAnimator = (*root)->Object().FindInAncestors<Animator>();
    // Parents are stored before their children. BlendBone relies on this: a world rotation written
    // to a bone would be turned away again if a bone above it were written later. The walk goes
    // down through bones alone, so a bone below an object that is no bone is not reached.
    const auto visit = [&](auto& self, Transform& bone) -> void {
        m_baseBones.emplace_back(&bone);
        // A bone without a namesake gets an empty entry rather than being skipped, which keeps
        // both lists aligned; IsBlended then leaves that bone out.
        m_overrideBones.emplace_back(m_skinOverrideAnimator->Object().FindChild(bone.Object().Name()));
        for (GameObject* child : bone.Children())
            if (isBone(child))
                self(self, *child);
    };
    visit(visit, **root);
    // The masks are bitsets of this size, so a longer list would be indexed past their end. Both
    // lists are cut alike, and the bones visited last are the ones dropped.
    if (m_baseBones.size() > k_maxBones) {
        LogError("OverrideAnimatorController: the skeleton has {} bones, of which only {} can be overridden",
                 m_baseBones.size(), k_maxBones);
        m_baseBones.resize(k_maxBones);
        m_overrideBones.resize(k_maxBones);
    }
}

const AnimationData* OverrideAnimatorController::GetAnimationData(const std::string& animName) const {
    return m_config ? FindByName(m_config->animations, &AnimationData::animName, animName) : nullptr;
}

const SequenceData* OverrideAnimatorController::GetSequenceData(const std::string& sequenceName) const {
    return m_config ? FindByName(m_config->sequences, &SequenceData::sequenceName, sequenceName) : nullptr;
}

void OverrideAnimatorController::ResolveMasks() {
    if (!m_config || !m_hasBones || !m_resolvedMasks.empty())
        return;
    const auto resolve = [&](const OverrideBlend& entry) {
        const AvatarMask* mask = entry.ignoreBonesAvatarMask;
        // Actions often share a mask, so each is resolved once, by its address, and its unknown
        // names are logged once here.
        if (mask && std::ranges::find(m_resolvedMasks, mask, &ResolvedMask::first) == m_resolvedMasks.end())
            m_resolvedMasks.emplace_back(mask, ResolveMask(*mask));
    };
    for (const AnimationData& animation : m_config->animations)
        resolve(animation);
    for (const SequenceData& sequence : m_config->sequences)
        resolve(sequence);
}

// A mask names bones; a name that the skeleton lacks would quietly leave a part of the body to the wrong animation.
std::bitset<OverrideAnimatorController::k_maxBones>
OverrideAnimatorController::ResolveMask(const AvatarMask& mask) const {
    const auto isBone = [&](const std::string& name) {
        return std::ranges::any_of(m_baseBones,
                                   [&](const Ref<Transform>& bone) { return bone && bone->Object().Name() == name; });
    };
    for (const std::span<const std::string> names : {mask.Included(), mask.Excluded()})
        for (const std::string& name : names)
            if (!isBone(name))
                LogError("OverrideAnimatorController of {}: the mask '{}' names {}, which is no bone of the skeleton",
                         Object().Name(), mask.Name(), name);
    std::bitset<k_maxBones> covered;
    for (size_t i = 0; i < m_baseBones.size(); ++i)
        covered[i] = m_baseBones[i] && mask.Covers(m_baseBones[i]->Object());
    return covered;
}

// Covered bones stay with the base animators; with `invert`, the covered bones are the ones
// overridden instead. The choice is remembered by state, so replaying the same state keeps the
// mask and the held sets.
void OverrideAnimatorController::CacheMaskBonesIds(const AvatarMask* mask, bool invert, AnimatorId state) {
    if (state == m_currentHashAnimForMask)
        return;
    m_currentHashAnimForMask = state;
    // These sets were gathered for the bones of the previous mask and would pose the wrong ones
    // under the new mask.
    m_baseHeld.Forget();
    m_baseHeldAtFullWeight.Forget();
    m_overrideHeld.Forget();
    if (!mask) {
        m_currentMask.reset();
        return;
    }
    const auto resolved = std::ranges::find(m_resolvedMasks, mask, &ResolvedMask::first);
    // A mask that was not resolved in Bind is resolved on the spot, at the cost of a search by
    // name.
    const std::bitset<k_maxBones> covered = resolved == m_resolvedMasks.end() ? ResolveMask(*mask) : resolved->second;
    m_currentMask = invert ? ~covered : covered;
    // Past the end of the bone list there is nothing to leave alone.
    for (size_t i = m_baseBones.size(); i < k_maxBones; ++i)
        m_currentMask[i] = false;
}

void OverrideAnimatorController::PlayOnBoth(AnimatorId state, int layer) {
    for (Animator* animator : {m_skinOverrideAnimator.Get(), m_logicOverrideAnimator.Get()}) {
        if (!animator)
            continue;
        // CountIdleFrames may have switched the animators off since the last action.
        animator->SetEnabled(true);
        animator->Play(state, layer, 0);
    }
}

bool OverrideAnimatorController::TryPlayAnim(const std::string& animName, const AnimationData*& animationData,
                                             uint8_t loopCount, bool infinite, float maxWeight) {
    animationData = nullptr;
    if (!m_skinOverrideAnimator)
        return false;
    // The running sequence ends even if this request is refused further down, which keeps an
    // animation and a sequence from playing together.
    TryStopCurrentSequence();
    if (animName.empty() || !(animationData = GetAnimationData(animName)))
        return false;
    // A running animation blocks the new one, unless the requested entry forces its replay.
    // `animationData` is already filled in here, so callers must go by the returned bool and not
    // by the pointer.
    if (m_currentAnim && !animationData->forceReplayByRequest)
        return false;
    if (!m_skinOverrideAnimator->HasState(0, animationData->hashCode)) {
        LogError("OverrideAnimatorController::TryPlayAnim() animName[{}] not found in animator", animName);
        return false;
    }
    CacheMaskBonesIds(animationData->ignoreBonesAvatarMask, animationData->invertBonesMask, animationData->hashCode);
    m_currentAnim = animationData;
    m_animState = {0, loopCount, infinite, Clamp(maxWeight, k_leastMaxWeight, 1.0f)};
    PlayOnBoth(animationData->hashCode, animationData->animLayer);
    OnStartAnimationPlayingEvent(*animationData);
    return true;
}

bool OverrideAnimatorController::TryPlaySequence(const std::string& sequenceName, float additionalDuration) {
    return TryPlaySequenceOnce(sequenceName, additionalDuration, true);
}

// If the running sequence names a follow-up, a request for another one plays that follow-up
// instead: with A running and B as its follow-up, asking for C plays B, without the extra
// duration. The requested name must still exist. `mayFollowUp` is false on the inner call, so the
// chain goes one step.
bool OverrideAnimatorController::TryPlaySequenceOnce(const std::string& sequenceName, float additionalDuration,
                                                     bool mayFollowUp) {
    if (!m_skinOverrideAnimator)
        return false;
    TryStopCurrentAnim();
    const SequenceData* sequence = sequenceName.empty() ? nullptr : GetSequenceData(sequenceName);
    if (!sequence)
        return false;
    if (mayFollowUp && m_currentSeq && !m_currentSeq->nextSequenceNameIfThisPlayed.empty()) {
        const std::string followUp = m_currentSeq->nextSequenceNameIfThisPlayed;
        TryStopCurrentSequence();
        return TryPlaySequenceOnce(followUp, 0, false);
    }
    if (sequence->animsHashCodes.empty())
        return false;
    CacheMaskBonesIds(sequence->ignoreBonesAvatarMask, sequence->invertBonesMask, sequence->animsHashCodes.front());
    m_currentSeq = sequence;
    // A sequence of 2 seconds with 0.5 additional runs for 2.5, and its fade out is counted back
    // from that longer end.
    m_seqState = {0, additionalDuration + sequence->sequenceDuration};
    PlayOnBoth(sequence->animsHashCodes.front(), sequence->animLayer);
    OnStartSequencePlayingEvent(*sequence);
    return true;
}

// Tells whether an animation was playing. The base skeleton is not touched; it just gets no
// further blend.
bool OverrideAnimatorController::TryStopCurrentAnim() {
    m_animState = {};
    return m_skinOverrideAnimator && std::exchange(m_currentAnim, nullptr);
}

bool OverrideAnimatorController::TryStopCurrentSequence() {
    m_seqState = {};
    return m_skinOverrideAnimator && std::exchange(m_currentSeq, nullptr);
}

void OverrideAnimatorController::OnLateUpdate() {
    if (!m_skinOverrideAnimator)
        return;
    StepAnimation();
    StepSequence();
    // Counted after both steps, so the frame in which an action ends is already the first idle
    // one.
    CountIdleFrames();
}

void OverrideAnimatorController::StepAnimation() {
    const AnimationData* animation = m_currentAnim;
    if (!animation)
        return;
    // Three loops of 0.8 seconds make 2.4, and the fades apply once to the whole, not to each
    // loop.
    const float total = animation->durationAnim * static_cast<float>(m_animState.loopCount);
    const Fade fade{animation->transitionStartDuration, animation->transitionEndDuration};
    if (!Advance(m_animState.time, total, m_animState.infinite, fade, m_animState.maxWeight))
        return;
    // Cleared before the event, so that a handler can start the next animation: a current one
    // would block it, and clearing afterwards would wipe out what the handler had started.
    m_animState = {};
    m_currentAnim = nullptr;
    OnCompleteAnimationPlayingEvent(*animation);
}

void OverrideAnimatorController::StepSequence() {
    const SequenceData* sequence = m_currentSeq;
    if (!sequence)
        return;
    const Fade fade{sequence->transitionStartDuration, sequence->transitionEndDuration};
    if (!Advance(m_seqState.time, m_seqState.duration, false, fade, 1))
        return;
    m_seqState = {};
    m_currentSeq = nullptr;
    OnCompleteSequencePlayingEvent(*sequence);
}

bool OverrideAnimatorController::Advance(float& time, float total, bool infinite, Fade fade, float maxWeight) {
    float weight = 1;
    if (time < total || infinite) {
        // Held at the total, so the time left never goes below zero and the end test below is met
        // exactly: 0.99 plus 0.016 with a total of 1 gives 1.
        time = std::min(time + Time::Delta(), total);
        weight = std::min(maxWeight, Clamp01(FadeWeight(time, total, fade.in, fade.out)));
        Blend(weight);
    }
    if (time < total || infinite)
        return false;
    // The last frame is laid on once more, so that an action of no length still shows for a frame.
    Blend(weight);
    return true;
}

void OverrideAnimatorController::CountIdleFrames() {
    if (m_currentAnim || m_currentSeq || !m_skinOverrideAnimator->IsEnabled()) {
        m_framesAfterEndAnim = 0;
        return;
    }
    // The count reaches 61 after 61 idle late frames, and the next one switches the animators off.
    // The test above then resets it, as the skin animator is no longer enabled.
    if (m_framesAfterEndAnim < k_idleFramesBeforeSleep) {
        ++m_framesAfterEndAnim;
        return;
    }
    for (Animator* animator : {m_skinOverrideAnimator.Get(), m_logicOverrideAnimator.Get()})
        if (animator)
            animator->SetEnabled(false);
}

void OverrideAnimatorController::Blend(float weight) {
    m_lastWeight = weight;
    const bool isFull = weight >= 1;
    // The base skeleton has two sets because a full-weight blend reads less of it. Both skeletons
    // must be posed before the loop, which reads their bones.
    PoseBlendedBones(m_baseAnimator, m_baseBones, isFull ? m_baseHeldAtFullWeight : m_baseHeld, isFull);
    PoseBlendedBones(m_skinOverrideAnimator, m_overrideBones, m_overrideHeld, false);
    for (size_t bone = 0; bone < m_baseBones.size(); ++bone)
        if (IsBlended(bone))
            BlendBone(bone, weight);
}

// Both skeletons are read bone by bone: the held pose of the bones read is written at once rather than a few bones at a
// time. The bones that the mask leaves to the base animators are not read here, and wait for a reading of their own.
void OverrideAnimatorController::PoseBlendedBones(Animator* animator, std::span<const Ref<Transform>> bones,
                                                  HeldSet& set, bool isFullWeight) {
    if (!animator || !animator->HoldsPose())
        return;
    // The list is gathered again only when the animator no longer keeps the set; otherwise a frame
    // costs just the posing.
    if (!animator->Keeps(set)) {
        m_blendedBones.clear();
        m_partsSetFirst.clear();
        for (size_t bone = 0; bone < bones.size(); ++bone) {
            if (!IsBlended(bone))
                continue;
            m_blendedBones.push_back(bones[bone].Get());
            // Filled in the same order as the blended bones, one entry for each; below full weight
            // it stays empty, since the blend then reads every part.
            if (isFullWeight)
                m_partsSetFirst.push_back(PartsTakenAtFullWeight(bone));
        }
        animator->FindHeldSet(m_blendedBones, set, m_partsSetFirst);
    }
    animator->EnsurePoseOf(set);
}

// At full weight a bone takes the action's position, and the bone turned in the world's frame its rotation as well,
// without reading the base pose of either.
platform::PoseParts OverrideAnimatorController::PartsTakenAtFullWeight(size_t bone) const {
    const bool isWorldTurned = m_baseBones[bone].Get() == m_originBoneInWorldSpaceRot.Get();
    return PartsOf(PosePart::Position) | (isWorldTurned ? PartsOf(PosePart::Rotation) : 0);
}

// The caller must have checked IsBlended, since both entries are dereferenced unchecked.
void OverrideAnimatorController::BlendBone(size_t bone, float weight) {
    Transform& base = *m_baseBones[bone];
    const Transform& over = *m_overrideBones[bone];
    const float share = Clamp01(weight);
    const Vector3 position =
        weight >= 1 ? over.LocalPosition() : Lerp(base.LocalPosition(), over.LocalPosition(), share);
    if (&base == m_originBoneInWorldSpaceRot.Get()) {
        base.SetLocalPosition(position);
        // Written in the world's frame, so at full weight the bone faces as its namesake does,
        // however the bones above it are turned.
        base.SetRotation(weight >= 1 ? over.Rotation() : Slerp(base.Rotation(), over.Rotation(), share));
        return;
    }
    // The turn that leads from the base rotation to the override one, of which a share is applied.
    // About one axis, a base of 10 degrees and an override of 50 differ by 40; a weight of 0.25
    // turns by 10 and ends at 20.
    const Quaternion difference = over.LocalRotation() * base.LocalRotation().Inverse();
    const Quaternion turn = weight >= 1 ? difference : Slerp(Quaternion::Identity(), difference, share);
    // Normalizing keeps rounding errors out of the rotation. The scale stays that of the base
    // bone; the override skeleton's scale is not used.
    base.SetLocalPose(position, (turn * base.LocalRotation()).Normalized(), base.LocalScale());
}

} // namespace game
