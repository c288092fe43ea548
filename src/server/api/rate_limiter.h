#pragma once

#include <string>
#include <unordered_map>

#include "server/limits/allowance.h"

namespace server {

/// Holds each of many senders to one rate.
class RateLimiter {
public:
    explicit RateLimiter(RateLimit rate) : m_rate(rate) {}

    /// Counts a request, or refuses it when its sender is going too fast.
    void Admit(const std::string& sender, int64_t nowMs);

private:
    void ForgetQuietSenders(int64_t nowMs);

    RateLimit m_rate;
    std::unordered_map<std::string, Allowance> m_senders;
    int64_t m_nextSweepMs = 0;
};

} // namespace server
