#include "server/rooms/peer.h"

namespace server {
namespace {

/// Enough for most notices, so that encoding one allocates once.
constexpr size_t k_usualPacketBytes = 256;

protocol::Bytes Encoded(const protocol::Notice& notice) {
    protocol::Bytes bytes;
    bytes.reserve(k_usualPacketBytes);
    protocol::Encode(notice, bytes);
    return bytes;
}

} // namespace

Packet::Packet(const protocol::Notice& notice) : m_shared(Encoded(notice), protocol::DeliveryOf(notice)) {}

} // namespace server
