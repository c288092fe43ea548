#pragma once

#include <cstdint>

namespace server {

/// A steady rate, and how much may be used at once after a quiet spell.
struct RateLimit {
    double perSecond = 0;
    double burst = 0;
};

/// What is left of a rate limit.
class Allowance {
public:
    Allowance(RateLimit limit, int64_t nowMs) : m_limit(limit), m_left(limit.burst), m_lastMs(nowMs) {}

    /// Spends nothing when there is not enough.
    bool TrySpend(double amount, int64_t nowMs);
    bool IsFull(int64_t nowMs) const { return LeftAt(nowMs) >= m_limit.burst; }

private:
    double LeftAt(int64_t nowMs) const;

    RateLimit m_limit;
    double m_left;
    int64_t m_lastMs;
};

} // namespace server
