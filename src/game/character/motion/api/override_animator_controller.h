#pragma once

#include "game/core/prelude.h"
#include "platform/animation/animator_id.h"

namespace platform {
class Animator;
class AnimatorController;
class AvatarMask;
} // namespace platform

namespace game {

/// An action played over a character's locomotion, by the name that callers use.
/// How an action or a sequence blends over the locomotion: its fades, its layer and the bones it leaves alone.
struct OverrideBlend {
    float transitionStartDuration = 0;
    /// Before its end.
    float transitionEndDuration = 0;
    int animLayer = 0;
    /// The bones left to the locomotion below.
    const AvatarMask* ignoreBonesAvatarMask = nullptr;
    bool invertBonesMask = false;

    void Describe(Fields& fields);
};

struct AnimationData : OverrideBlend {
    std::string animName;
    /// The state of the override animators that plays it; found when the configuration loads.
    AnimatorId hashCode;
    /// May replace an action that is still playing.
    bool forceReplayByRequest = false;
    /// Of one play, in seconds; found when the configuration loads.
    float durationAnim = 0;

    void Describe(Fields& fields);
};

/// Actions played back to back. The override animators' own transitions lead from one part to the next.
struct SequenceData : OverrideBlend {
    struct Part {
        std::string animName;
        /// Of one play, in seconds; found when the configuration loads.
        float duration = 0;

        void Describe(Fields& fields) { fields.Required("animName", animName); }
    };

    std::string sequenceName;
    std::vector<Part> anims;
    std::vector<AnimatorId> animsHashCodes;
    /// Played in place of whatever is asked for while this one plays.
    std::string nextSequenceNameIfThisPlayed;
    /// Of one play of all the parts.
    float sequenceDuration = 0;

    void Describe(Fields& fields);
};

/// The actions of a character and the controller of the override animators that plays them. Their states' ids and
/// lengths are taken from that controller as it loads.
struct OverrideAnimatorConfig final : DataAsset {
    const AnimatorController* controller = nullptr;
    std::vector<AnimationData> animations;
    std::vector<SequenceData> sequences;

    void Describe(Fields& fields) override;
    void OnLoaded() override;
};

using IOverrideAnimatorConfig = const OverrideAnimatorConfig;

/// Plays named actions and sequences on a second skeleton and lays its pose over the base one, bone by bone. An unknown
/// name gives null, or false.
class IOverrideAnimatorController {
public:
    Event<const AnimationData&> OnStartAnimationPlayingEvent;
    Event<const AnimationData&> OnCompleteAnimationPlayingEvent;
    Event<const SequenceData&> OnStartSequencePlayingEvent;
    Event<const SequenceData&> OnCompleteSequencePlayingEvent;

    virtual Animator* SkinAnimator() const = 0;
    virtual Animator* LogicAnimator() const = 0;
    /// At most one of these two is set.
    virtual const AnimationData* CurrentPlayedAnim() const = 0;
    virtual const SequenceData* CurrentPlayedSeq() const = 0;

    /// Only the first configuration counts.
    virtual IOverrideAnimatorController& Bind(const OverrideAnimatorConfig& config) = 0;
    virtual const AnimationData* GetAnimationData(const std::string& animName) const = 0;
    virtual const SequenceData* GetSequenceData(const std::string& sequenceName) const = 0;
    float GetAnimDuration(const std::string& animName, int playCount) const {
        const AnimationData* animation = GetAnimationData(animName);
        return animation ? animation->durationAnim * static_cast<float>(playCount) : 0;
    }

    /// Lasts `additionalDuration` longer than its parts, for a part that loops.
    virtual bool TryPlaySequence(const std::string& sequenceName, float additionalDuration) = 0;
    virtual bool TryStopCurrentSequence() = 0;
    virtual bool TryStopCurrentAnim() = 0;
    /// `animationData` is the configured entry, also when the play is refused. `maxWeight` is kept within 0.2 and 1.
    virtual bool TryPlayAnim(const std::string& animName, const AnimationData*& animationData, uint8_t loopCount = 1,
                             bool infinite = false, float maxWeight = 1) = 0;
    /// After the animators have posed both skeletons.
    virtual void OnLateUpdate() = 0;

protected:
    ~IOverrideAnimatorController() = default;
};

} // namespace game
