#include "platform/rooms/client/server_clock.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

/// The clock gains or loses one millisecond in this many while it is being corrected.
constexpr int64_t k_msPerCorrectedMs = 20;
/// An error that would take too long to work off.
constexpr int64_t k_jumpThresholdMs = 1000;

} // namespace

void ServerClock::AddSample(int64_t localMs, int32_t roundTripMs, uint32_t serverTime) {
    const uint32_t offset = serverTime + static_cast<uint32_t>(roundTripMs / 2) - static_cast<uint32_t>(localMs);
    m_samples[m_sampleCount++ % k_keptSamples] = {roundTripMs, offset};

    // The fastest answer has spent the least time waiting in one direction only.
    const uint32_t wanted = FastestFirst().front().offset;
    m_offset = OffsetAt(localMs);
    m_correction = static_cast<int32_t>(wanted - m_offset);
    m_correctionStartMs = localMs;
    if (m_sampleCount == 1 || std::abs(int64_t{m_correction}) > k_jumpThresholdMs) {
        m_offset = wanted;
        m_correction = 0;
    }
}

int32_t ServerClock::RoundTripMs() const {
    return m_sampleCount == 0 ? 0 : FastestFirst()[(KeptCount() - 1) / 2].roundTripMs;
}

uint32_t ServerClock::OffsetAt(int64_t localMs) const {
    const int64_t reach = std::max<int64_t>(localMs - m_correctionStartMs, 0) / k_msPerCorrectedMs;
    return m_offset + static_cast<uint32_t>(std::clamp<int64_t>(m_correction, -reach, reach));
}

std::array<ServerClock::Sample, ServerClock::k_keptSamples> ServerClock::FastestFirst() const {
    auto sorted = m_samples;
    std::ranges::sort(sorted.begin(), sorted.begin() + KeptCount(), {}, &Sample::roundTripMs);
    return sorted;
}

size_t ServerClock::KeptCount() const {
    return std::min(m_sampleCount, k_keptSamples);
}

} // namespace platform
