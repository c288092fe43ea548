#pragma once

#include "protocol/wire.h"

#include <array>

namespace platform {

struct NetworkPose {
    Vector3 position;
    Quaternion rotation;

    WIRE_FIELDS(position, rotation)
    bool operator==(const NetworkPose&) const = default;
};

/// Where an object and its synchronised children were at one moment of its owner's clock, in milliseconds.
struct PoseSample {
    static constexpr size_t k_maxPoses = 4;

    uint32_t time = 0;
    /// Changes with every teleport, so that a lost packet cannot lose one.
    uint8_t teleports = 0;
    uint8_t poseCount = 0;
    std::array<NetworkPose, k_maxPoses> poses{};

    void Write(protocol::Writer& writer) const;
    void Read(protocol::Reader& reader);
};

/// Plays the samples of a remote object back a little late, so that there is nearly always a next one to move towards.
/// It never guesses ahead: after the last sample the object stands still.
class PoseTrack {
public:
    void Clear() { m_count = 0; }
    /// `intervalMs` is the usual time between samples, `delayMs` how late they are played.
    void Add(const PoseSample& sample, int intervalMs, int delayMs);
    /// The poses for this frame; null before the first sample.
    const PoseSample* Advance(float elapsedMs);

private:
    static constexpr size_t k_capacity = 16;

    const PoseSample& Newest() const { return m_samples[m_count - 1]; }
    void Push(const PoseSample& sample);
    void DropOldest();
    /// When a sample is due, counted from the newest; never positive.
    float TimeOf(const PoseSample& sample) const;

    std::array<PoseSample, k_capacity> m_samples;
    size_t m_count = 0;
    /// The moment being shown, counted from the newest sample.
    float m_playheadMs = 0;
    /// How far the playhead is from where the last arrival says it should be.
    float m_driftMs = 0;
    PoseSample m_shown;
};

} // namespace platform
