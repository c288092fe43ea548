#pragma once

#include "platform/base/clock.h"

#include <cstdint>

namespace server {

/// The room server's reading of its clock, in milliseconds.
class ServerTime {
public:
    explicit ServerTime(const platform::Clock& clock) : m_clock(&clock) {}

    int64_t NowMs() const { return static_cast<int64_t>(m_clock->Seconds() * 1000.0); }
    /// The wrapping counter that clients see.
    uint32_t Stamp() const { return static_cast<uint32_t>(NowMs()); }

private:
    const platform::Clock* m_clock;
};

} // namespace server
