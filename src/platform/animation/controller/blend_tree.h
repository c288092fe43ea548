#pragma once

#include "platform/animation/controller/animator_controller.h"

namespace platform {

/// A clip's share in a state.
struct WeightedClip {
    const AnimatorController::Motion* motion;
    float weight;
    /// Of one pass, at the motion's speed.
    float seconds;
};

/// Replaces `clips` with those that a motion plays for these parameter values.
void WeighClips(const AnimatorController::Motion& motion, std::span<const float> parameters,
                std::vector<WeightedClip>& clips);

/// The same for motions that weigh alike: clips of the same lengths and blends of the same parameters, at the same
/// places and speeds. Never 0.
uint32_t WeighingShape(const AnimatorController::Motion& motion);

/// The same for blends whose motions lie at the same places, which have the same influences at the same point; 0 for
/// a motion that is no blend, or a blend too large to keep its influences.
uint32_t BlendShape(const AnimatorController::Motion& blend);

/// The clips of a blend keep in step, at their average length.
float PassSeconds(std::span<const WeightedClip> clips);

} // namespace platform
