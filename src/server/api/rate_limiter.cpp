#include "server/api/rate_limiter.h"

#include <algorithm>

#include "server/database/refusal.h"

namespace server {
namespace {

constexpr double k_sweepSeconds = 60;

} // namespace

void RateLimiter::Admit(const std::string& sender, double nowSeconds) {
    ForgetQuietSenders(nowSeconds);
    double& restedAt = m_restedAt[sender];
    restedAt = std::max(restedAt, nowSeconds);
    const double used = (restedAt - nowSeconds) * m_rate.perSecond;
    Require(used < m_rate.burst, HttpStatus::TooManyRequests, "Too many requests. Try again in a moment.");
    restedAt += 1 / m_rate.perSecond;
}

void RateLimiter::ForgetQuietSenders(double nowSeconds) {
    if (nowSeconds < m_nextSweep)
        return;
    m_nextSweep = nowSeconds + k_sweepSeconds;
    std::erase_if(m_restedAt, [&](const auto& entry) { return entry.second <= nowSeconds; });
}

} // namespace server
