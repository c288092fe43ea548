#pragma once

#include "platform/animation/controller/state_machine.h"

namespace platform {

/// Builds a value for each channel of a controller, layer upon layer. What a layer's clips leave out shows through from
/// below.
class PoseMixer {
public:
    /// `only` lists the channels to mix, each once, or is empty for all; the values of the others are left unmixed.
    /// The work is in proportion to the channels mixed.
    void Begin(std::span<const ClipChannel> channels, std::span<const Vector4> restValues,
               std::span<const uint16_t> only = {});
    /// `mask` has a weight for each channel, or is empty.
    void AddLayer(const StateMachine& machine, float weight, std::span<const float> mask, bool isAdditive);

    std::span<const Vector4> Values() const { return m_values; }

private:
    struct Sum {
        Vector4 value;
        float weight = 0;
    };

    void AddClip(const AnimatorController::Motion& motion, float phase, float weight, std::span<const float> mask);
    /// Inlined into the loop over a clip's channels, which calls it for nearly every channel that it visits.
    [[gnu::always_inline]] void AddValue(const AnimatorController::Motion& motion, const AnimationClip::Frames& frames,
                                         size_t channel, size_t slot, float share);
    /// Lays a layer's sum for one channel, which its clips added to, over what lies below.
    void Complete(size_t slot, bool isAdditive);

    std::span<const ClipChannel> m_channels;
    std::span<const uint16_t> m_only;
    std::vector<Vector4> m_values;
    std::vector<Sum> m_sums;
};

} // namespace platform
