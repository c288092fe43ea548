#include "server/rooms/peer.h"

#include <algorithm>

namespace server {
namespace {

/// Enough for most notices, so that encoding one allocates once.
constexpr size_t k_usualPacketBytes = 256;

} // namespace

bool Allowance::TrySpend(double amount, int64_t nowMs) {
    const double seconds = static_cast<double>(nowMs - m_lastMs) / 1000.0;
    m_lastMs = nowMs;
    m_left = std::min(m_left + seconds * m_limit.perSecond, m_limit.burst) - amount;
    return m_left >= 0;
}

Packet::Packet(const protocol::Notice& notice) : m_delivery(protocol::DeliveryOf(notice)) {
    m_bytes.reserve(k_usualPacketBytes);
    protocol::Encode(notice, m_bytes);
}

} // namespace server
