#include "server/rooms/enet_admission.h"

#include "platform/base/crypto.h"
#include "protocol/admission.h"

#include <enet/enet.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>

namespace server {
namespace {

/// A ticket is good in the span that it was made in and in the next, so for this long at the least.
constexpr int64_t k_ticketSpanMs = 10'000;

/// Made once, when the first server of the process starts, and never shown: whoever knew it could make tickets for
/// addresses that it cannot hear from.
const std::string& Secret() {
    static const std::string secret = platform::SecureRandomBytes(32);
    return secret;
}

int64_t SpanNow() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / k_ticketSpanMs;
}

uint32_t TicketOf(uint32_t address, uint16_t port, int64_t span) {
    std::string message(sizeof address + sizeof port + sizeof span, '\0');
    std::memcpy(message.data(), &address, sizeof address);
    std::memcpy(message.data() + sizeof address, &port, sizeof port);
    std::memcpy(message.data() + sizeof address + sizeof port, &span, sizeof span);
    const std::string code = platform::Hmac(platform::Digest::Sha256, Secret(), message);
    uint32_t ticket = 0;
    for (size_t index = 0; index < sizeof ticket; ++index)
        ticket = (ticket << 8) | static_cast<uint8_t>(code[index]);
    return ticket;
}

bool IsFresh(uint32_t ticket, const ENetAddress& from) {
    const int64_t span = SpanNow();
    return ticket == TicketOf(from.host, from.port, span) || ticket == TicketOf(from.host, from.port, span - 1);
}

/// The ticket handed back in a datagram that begins with a connect, as the transport reads it: 0 for a connect cut
/// short, and nothing for any other datagram.
std::optional<uint32_t> TicketInConnect(protocol::ByteView datagram) {
    enet_uint16 peerId = 0;
    if (datagram.size() < sizeof peerId)
        return std::nullopt;
    std::memcpy(&peerId, datagram.data(), sizeof peerId);
    const bool hasSentTime = (ENET_NET_TO_HOST_16(peerId) & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0;
    const size_t headerBytes = hasSentTime ? sizeof(ENetProtocolHeader) : sizeof peerId;
    if (datagram.size() <= headerBytes ||
        (datagram[headerBytes] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
        return std::nullopt;
    ENetProtocolConnect connect;
    if (datagram.size() < headerBytes + sizeof connect)
        return 0;
    std::memcpy(&connect, datagram.data() + headerBytes, sizeof connect);
    return ENET_NET_TO_HOST_32(connect.data);
}

void Answer(ENetHost& host, const ENetAddress& to) {
    const auto message = protocol::TicketMessage(TicketOf(to.host, to.port, SpanNow()));
    ENetBuffer buffer{.data = const_cast<uint8_t*>(message.data()), .dataLength = message.size()};
    enet_socket_send(host.socket, &to, &buffer, 1);
}

/// 1 takes the datagram from the transport, 0 leaves it to the transport.
int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
    const protocol::ByteView datagram(host->receivedData, host->receivedDataLength);
    if (protocol::IsTicketAsk(datagram)) {
        Answer(*host, host->receivedAddress);
        return 1;
    }
    const std::optional<uint32_t> ticket = TicketInConnect(datagram);
    return ticket && !IsFresh(*ticket, host->receivedAddress) ? 1 : 0;
}

} // namespace

void AdmitOnlyWithTickets(ENetHost& host) {
    Secret();
    host.intercept = Intercept;
}

} // namespace server
