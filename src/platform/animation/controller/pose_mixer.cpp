#include "platform/animation/controller/pose_mixer.h"

namespace platform {
namespace {

/// How far two rotations agree, worked as four lanes: the products of `Dot` for two quaternions, summed in its order.
float Agreement(Lanes a, Lanes b) {
    const Lanes products = a * b;
    return products[0] + products[1] + products[2] + products[3];
}

Vector4 Difference(Vector4 value, Vector4 reference, ValueKind kind) {
    return kind == ValueKind::Rotation ? Pack(Unpack<Quaternion>(reference).Inverse() * Unpack<Quaternion>(value))
                                       : value - reference;
}

/// Fills up a weighted sum of rotations with `rest`.
Vector4 CompleteRotation(Vector4 sum, float weight, Vector4 rest) {
    const Lanes mixed =
        ToLanes(sum) + ToLanes(rest) * std::copysign(1 - weight, Agreement(ToLanes(sum), ToLanes(rest)));
    return FromLanes<Vector4>(mixed * (1 / std::sqrt(Agreement(mixed, mixed))));
}

} // namespace

void PoseMixer::Begin(std::span<const ClipChannel> channels, std::span<const Vector4> restValues,
                      std::span<const uint16_t> only) {
    m_channels = channels;
    m_only = only;
    if (only.empty()) {
        m_values.assign(restValues.begin(), restValues.end());
    } else {
        m_values.resize(restValues.size());
        for (const uint16_t slot : only)
            m_values[slot] = restValues[slot];
    }
    m_sums.resize(channels.size());
}

void PoseMixer::AddLayer(const StateMachine& machine, float weight, std::span<const float> mask, bool isAdditive) {
    bool isEmpty = true;
    const std::span<const StateMachine::Playback> playbacks = machine.Playbacks();
    for (auto playback = playbacks.rbegin(); playback != playbacks.rend() && weight > 0; ++playback) {
        const float phase = playback->Phase();
        for (const WeightedClip& clip : playback->clips)
            AddClip(*clip.motion, phase, weight * playback->presence * clip.weight, mask);
        isEmpty &= playback->clips.empty();
        weight *= 1 - playback->presence;
    }
    if (isEmpty)
        return;
    // A channel that the layer's clips left out has nothing to lay over what lies below.
    if (m_only.empty()) {
        for (size_t slot = 0; slot < m_sums.size(); ++slot)
            if (m_sums[slot].weight != 0)
                Complete(slot, isAdditive);
    } else {
        for (const uint16_t slot : m_only)
            if (m_sums[slot].weight != 0)
                Complete(slot, isAdditive);
    }
}

void PoseMixer::Complete(size_t slot, bool isAdditive) {
    const auto [sum, share] = std::exchange(m_sums[slot], {});
    Vector4& value = m_values[slot];
    if (m_channels[slot].kind != ValueKind::Rotation)
        value = sum + (isAdditive ? value : value * (1 - share));
    else if (isAdditive)
        value = Pack(Unpack<Quaternion>(value) * Unpack<Quaternion>(CompleteRotation(sum, share, Pack(Quaternion()))));
    else
        value = CompleteRotation(sum, share, value);
}

// A clip that drives no channel twice finds the few channels of a partial mix by the controller's table; each channel's
// sum takes the clips in the same order either way.
void PoseMixer::AddClip(const AnimatorController::Motion& motion, float phase, float weight,
                        std::span<const float> mask) {
    const AnimationClip::Frames frames = motion.clip->At(phase);
    // A channel that the mask leaves out is passed over before any of its values are read.
    const auto add = [&](size_t channel, size_t slot) {
        const float share = mask.empty() ? weight : weight * mask[slot];
        if (share <= 0)
            return;
        AddValue(motion, frames, channel, slot, share);
    };
    if (m_only.empty() || motion.channelOfSlot.empty()) {
        for (size_t channel = 0; channel < motion.slots.size(); ++channel)
            if (m_only.empty() || std::ranges::find(m_only, motion.slots[channel]) != m_only.end())
                add(channel, motion.slots[channel]);
        return;
    }
    const int16_t* channelOfSlot = motion.channelOfSlot.data();
    for (const uint16_t slot : m_only)
        if (const int16_t channel = channelOfSlot[slot]; channel != AnimatorController::k_none)
            add(static_cast<size_t>(channel), slot);
}

// The four floats of a value are worked together, each lane as `Vector4`'s own operations work it.
void PoseMixer::AddValue(const AnimatorController::Motion& motion, const AnimationClip::Frames& frames, size_t channel,
                         size_t slot, float share) {
    const ValueKind kind = m_channels[slot].kind;
    Lanes value = kind == ValueKind::Switch ? ToLanes(frames.before[channel])
                                            : ToLanes(frames.before[channel]) * (1 - frames.fraction) +
                                                  ToLanes(frames.after[channel]) * frames.fraction;
    if (!motion.reference.empty())
        value = ToLanes(Difference(FromLanes<Vector4>(value), motion.reference[channel], kind));
    Sum& sum = m_sums[slot];
    const Lanes before = ToLanes(sum.value);
    sum.value = FromLanes<Vector4>(
        before + value * (kind == ValueKind::Rotation ? std::copysign(share, Agreement(before, value)) : share));
    sum.weight += share;
}

} // namespace platform
