#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace protocol {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// The largest packet that a client may send.
constexpr size_t k_maxRequestBytes = 16 * 1024;
/// The largest packet that a server sends: the state of a full room for a player who joins it.
constexpr size_t k_maxNoticeBytes = 1024 * 1024;
/// A link from which nothing was heard for this long is lost. It outlasts the longest frame of a level load.
constexpr uint32_t k_linkTimeoutMs = 10'000;

/// The longest that either end waits before it sends a lost reliable packet again. A stall, such as a level that loads
/// in one long frame, swells the transport's estimate of the round trip to seconds, and with it that wait, while the
/// match's own deadlines are a few seconds long: on a lossy network one lost packet would then hold up everything
/// behind it until a deadline had passed.
constexpr uint32_t k_longestResendWaitMs = 1000;

/// ENet waits the round trip and four times its variation before it resends; both ends bound them, before each service
/// of the peer, so that the wait is bounded too. A template over the peer, so that this header needs no ENet.
template <class Peer>
void BoundResendWait(Peer& peer) {
    constexpr uint32_t k_longestRoundTripMs = k_longestResendWaitMs / 2;
    constexpr uint32_t k_longestVarianceMs = k_longestResendWaitMs / 8;
    if (peer.roundTripTime > k_longestRoundTripMs)
        peer.roundTripTime = k_longestRoundTripMs;
    if (peer.roundTripTimeVariance > k_longestVarianceMs)
        peer.roundTripTimeVariance = k_longestVarianceMs;
}

/// How a packet travels. Each way has a channel of its own, so that a resend never holds up the poses.
enum class Delivery : uint8_t { Reliable, Unreliable };
constexpr size_t k_channelCount = 2;

/// The client's end of a connection to a room server. Packets can be sent while it is still being opened;
/// destroying it closes it.
class Link {
public:
    virtual ~Link() = default;

    virtual void Send(ByteView packet, Delivery delivery) = 0;
    /// Puts what was sent on the wire now, rather than at the next `Receive`.
    virtual void Flush() = 0;
    /// Takes the next packet that has arrived; false when there is none. Never waits.
    virtual bool Receive(Bytes& packet) = 0;
    /// True once the link has ended or could not be opened, and everything that came over it was taken.
    virtual bool IsClosed() const = 0;
    /// The socket that the link's datagrams arrive on, for one who waits on many links at once; -1 when it has none.
    virtual int Socket() const { return -1; }
};

} // namespace protocol
