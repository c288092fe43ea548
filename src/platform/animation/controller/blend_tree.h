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

/// The clips of a blend keep in step, at their average length.
float PassSeconds(std::span<const WeightedClip> clips);

} // namespace platform
