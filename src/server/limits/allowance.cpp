/*
 * Works out what is left from the time since the last successful spend, so that no timer is
 * needed; a refused spend leaves that time alone.
 */
#include "server/limits/allowance.h"

#include <algorithm>

namespace server {

bool Allowance::TrySpend(double amount, int64_t nowMs) {
    const double left = LeftAt(nowMs);
    if (left < amount)
        return false;
    m_left = left - amount;
    m_lastMs = nowMs;
    return true;
}

double Allowance::LeftAt(int64_t nowMs) const {
    const double seconds = static_cast<double>(nowMs - m_lastMs) / 1000.0;
    return std::min(m_left + seconds * m_limit.perSecond, m_limit.burst);
}

} // namespace server
