#include "server/rooms/peer.h"

namespace server {
namespace {

/// Enough for most notices, so that encoding one allocates once.
constexpr size_t k_usualPacketBytes = 256;

} // namespace

Packet::Packet(const protocol::Notice& notice) : m_delivery(protocol::DeliveryOf(notice)) {
    m_bytes.reserve(k_usualPacketBytes);
    protocol::Encode(notice, m_bytes);
}

} // namespace server
