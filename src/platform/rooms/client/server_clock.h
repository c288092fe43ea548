#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

/// Follows the server's wrapping millisecond counter, from the answers to pings. Once set it never jumps or runs
/// backwards over a small error; it runs a little fast or slow until the error is gone.
class ServerClock {
public:
    /// Forgets the samples. The time runs on, until the next sample sets it.
    void Restart() { m_sampleCount = 0; }
    void AddSample(int64_t localMs, int32_t roundTripMs, uint32_t serverTime);

    uint32_t Now(int64_t localMs) const { return static_cast<uint32_t>(localMs) + OffsetAt(localMs); }
    /// The median of the last samples, so that one long frame does not read as a bad connection.
    int32_t RoundTripMs() const;

private:
    struct Sample {
        int32_t roundTripMs = 0;
        uint32_t offset = 0;
    };
    static constexpr size_t k_keptSamples = 5;

    uint32_t OffsetAt(int64_t localMs) const;
    std::array<Sample, k_keptSamples> FastestFirst() const;
    size_t KeptCount() const;

    std::array<Sample, k_keptSamples> m_samples{};
    size_t m_sampleCount = 0;
    uint32_t m_offset = 0;
    /// Being worked into the offset since `m_correctionStartMs`.
    int32_t m_correction = 0;
    int64_t m_correctionStartMs = 0;
};

} // namespace platform
