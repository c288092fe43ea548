/*
 * Runs the client's end of a link. Open sends the hello, Poll decodes what arrives into the queue,
 * and Take removes from its front. Pongs feed the server clock instead of the queue. When the link
 * fails or the server says goodbye, End drops it and puts a goodbye behind the notices still
 * waiting, so those can be taken first.
 */
#include "platform/rooms/client/room_channel.h"

#include "platform/base/log.h"

#include <algorithm>
#include <utility>

namespace platform {

using namespace protocol;

namespace {

constexpr int64_t k_pingIntervalMs = 1000;
/// Far more than a full room sends during the longest level load.
constexpr size_t k_maxQueuedNotices = 100'000;

} // namespace

void RoomChannel::Open(std::unique_ptr<Link> link, const request::Hello& hello) {
    Close();
    m_link = std::move(link);
    m_hasHeardServer = false;
    m_serverClock.Restart();
    if (!Send(hello))
        End(DisconnectCause::ConnectFailed);
}

void RoomChannel::Close() {
    m_link.reset();
    m_queue.clear();
}

bool RoomChannel::Send(const Request& request) {
    if (!m_link)
        return false;
    const ByteView packet = Encode(request, m_sendBuffer);
    if (packet.size() > k_maxRequestBytes) {
        LogError("A room message of {} bytes was not sent; the limit is {}", packet.size(), k_maxRequestBytes);
        return false;
    }
    m_link->Send(packet, DeliveryOf(request));
    return true;
}

void RoomChannel::Flush() {
    if (m_link)
        m_link->Flush();
}

void RoomChannel::Poll(bool wantsPoses) {
    PingIfDue();
    // Accept may end the link, so it is tested before each Receive. That also keeps the check
    // below from queueing a second goodbye.
    for (Arrival arrival; m_link && m_link->Receive(arrival.packet); arrival = {})
        Accept(std::move(arrival), wantsPoses);
    if (m_link && m_link->IsClosed())
        End(m_hasHeardServer ? DisconnectCause::ConnectionLost : DisconnectCause::ConnectFailed);
}

RoomChannel::Arrival RoomChannel::Take() {
    Arrival arrival = std::move(m_queue.front());
    m_queue.pop_front();
    return arrival;
}

void RoomChannel::Accept(Arrival arrival, bool wantsPoses) {
    // The goodbye that End posts is not held to the queue's limit.
    if (!Decode(arrival.packet, arrival.notice) || m_queue.size() >= k_maxQueuedNotices)
        return End(DisconnectCause::ProtocolError);

    if (const auto* goodbye = std::get_if<notice::Goodbye>(&arrival.notice))
        return End(goodbye->cause);

    if (const auto* pong = std::get_if<notice::Pong>(&arrival.notice)) {
        // Both times are the low 32 bits of a millisecond count, and the subtraction survives
        // their wrap: sent at 4294967290 and answered at 20 gives 26 ms.
        const auto roundTripMs = static_cast<int32_t>(static_cast<uint32_t>(LocalMs()) - pong->clientTime);
        m_serverClock.AddSample(LocalMs(), std::max(roundTripMs, 0), pong->serverTime);
    } else if (wantsPoses || DeliveryOf(arrival.notice) == Delivery::Reliable) {
        m_queue.push_back(std::move(arrival));
    }

    // The first ping waits for the link, so that it does not measure the handshake.
    if (!std::exchange(m_hasHeardServer, true)) {
        m_nextPingMs = LocalMs();
        PingIfDue();
    }
}

void RoomChannel::PingIfDue() {
    if (!m_hasHeardServer || LocalMs() < m_nextPingMs)
        return;
    // Counted from now, not from the time that was due, so a long frame is followed by one ping
    // and not by a burst.
    m_nextPingMs = LocalMs() + k_pingIntervalMs;
    Send(request::Ping{static_cast<uint32_t>(LocalMs())});
}

void RoomChannel::End(DisconnectCause cause) {
    m_link.reset();
    Post(notice::Goodbye{cause});
}

} // namespace platform
