#pragma once

#include "game/core/prelude.h"

namespace game {

struct AnimationData {
    float durationAnim = 0;
};

/// Animations that play back to back.
struct SequenceData {
    std::vector<AnimationData> animations;
    float sequenceDuration = 0;
};

/// Knows the actions that play over a character's locomotion. An unknown name gives null.
class IOverrideAnimatorController {
public:
    virtual const AnimationData* GetAnimationData(const std::string& name) const = 0;
    virtual const SequenceData* GetSequenceData(const std::string& name) const = 0;

    float GetAnimDuration(const std::string& name, int playCount) const {
        const AnimationData* animation = GetAnimationData(name);
        return animation ? animation->durationAnim * static_cast<float>(playCount) : 0;
    }

protected:
    ~IOverrideAnimatorController() = default;
};

} // namespace game
