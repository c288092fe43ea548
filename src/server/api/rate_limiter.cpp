/*
 * Charges each request to its sender's own allowance and, at most once a minute, drops the senders
 * whose allowance is full.
 */
#include "server/api/rate_limiter.h"

#include "server/database/refusal.h"

namespace server {
namespace {

constexpr int64_t k_sweepMs = 60'000;

} // namespace

void RateLimiter::Admit(const std::string& sender, int64_t nowMs) {
    // The sweep comes before the reference is taken, since erasing that entry afterwards would
    // leave it dangling.
    ForgetQuietSenders(nowMs);
    Allowance& allowance = m_senders.try_emplace(sender, m_rate, nowMs).first->second;
    Require(allowance.TrySpend(1, nowMs), HttpStatus::TooManyRequests, "Too many requests. Try again in a moment.");
}

void RateLimiter::ForgetQuietSenders(int64_t nowMs) {
    if (nowMs < m_nextSweepMs)
        return;
    m_nextSweepMs = nowMs + k_sweepMs;
    std::erase_if(m_senders, [&](const auto& entry) { return entry.second.IsFull(nowMs); });
}

} // namespace server
