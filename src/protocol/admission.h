#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/link.h"

// Before the transport's connect, a client asks the room server for a ticket, which the server makes from the address
// and port that it saw the ask come from, and remembers nothing of. The client hands it back in its connect, and only
// a connect that carries a fresh ticket for its own address takes one of the server's places: a sender that cannot
// hear the server's answers, as one whose source address is forged, cannot.
namespace protocol {

/// Both messages begin so: as the transport's own header this reads as a compressed packet for no peer, which neither
/// end takes, so that neither message can be mistaken for the transport's.
inline constexpr std::array<uint8_t, 6> k_admissionMark = {0x4f, 0xff, 'S', 'V', 'A', 'D'};
inline constexpr uint8_t k_ticketAskKind = 'a';
inline constexpr uint8_t k_ticketKind = 't';
/// The ask is padded to this size, larger than the ticket, so that the server's answer never outweighs what asked it.
inline constexpr size_t k_ticketAskBytes = 32;
inline constexpr size_t k_ticketBytes = k_admissionMark.size() + 1 + 4;
/// How often a client asks again while no ticket has come, for either message may be lost.
inline constexpr uint32_t k_ticketAskIntervalMs = 250;

inline std::array<uint8_t, k_ticketAskBytes> TicketAsk() {
    std::array<uint8_t, k_ticketAskBytes> ask{};
    std::ranges::copy(k_admissionMark, ask.begin());
    ask[k_admissionMark.size()] = k_ticketAskKind;
    return ask;
}

inline bool IsAdmissionMessage(ByteView bytes, uint8_t kind, size_t size) {
    return bytes.size() == size && std::ranges::equal(bytes.first(k_admissionMark.size()), k_admissionMark) &&
           bytes[k_admissionMark.size()] == kind;
}

inline bool IsTicketAsk(ByteView bytes) {
    return IsAdmissionMessage(bytes, k_ticketAskKind, k_ticketAskBytes);
}

inline std::array<uint8_t, k_ticketBytes> TicketMessage(uint32_t ticket) {
    std::array<uint8_t, k_ticketBytes> message{};
    std::ranges::copy(k_admissionMark, message.begin());
    message[k_admissionMark.size()] = k_ticketKind;
    for (size_t index = 0; index < 4; ++index)
        message[k_admissionMark.size() + 1 + index] = static_cast<uint8_t>(ticket >> (8 * (3 - index)));
    return message;
}

/// The ticket that the message carries, if it is one.
inline std::optional<uint32_t> ReadTicket(ByteView bytes) {
    if (!IsAdmissionMessage(bytes, k_ticketKind, k_ticketBytes))
        return std::nullopt;
    uint32_t ticket = 0;
    for (const uint8_t byte : bytes.subspan(k_admissionMark.size() + 1))
        ticket = (ticket << 8) | byte;
    return ticket;
}

} // namespace protocol
