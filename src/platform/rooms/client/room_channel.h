#pragma once

#include "platform/base/clock.h"
#include "platform/rooms/client/server_clock.h"
#include "protocol/notices.h"

#include <deque>
#include <memory>

namespace platform {

/// The room client's line to the server: sends requests, queues the notices that arrive, and keeps the server's time.
/// Whichever way the link ends, the last notice queued is a goodbye.
class RoomChannel {
public:
    /// A notice, with the packet that its views point into.
    struct Arrival {
        protocol::Bytes packet;
        protocol::Notice notice;
    };

    explicit RoomChannel(const Clock& clock) : m_clock(clock) {}

    /// A null link fails like one that cannot be opened.
    void Open(std::unique_ptr<protocol::Link> link, const protocol::request::Hello& hello);
    /// Drops the link and whatever is queued.
    void Close();

    /// False without a link, and, with an error in the log, for a request that is too large to send.
    bool Send(const protocol::Request& request);
    void Flush();

    /// Queues what has arrived. Keeps the link alive, so it is called even while nobody takes notices.
    void Poll(bool wantsPoses);
    /// Queues a notice as if the server had sent it.
    void Post(protocol::Notice notice) { m_queue.push_back({{}, std::move(notice)}); }
    size_t QueuedCount() const { return m_queue.size(); }
    const protocol::Notice& Peek() const { return m_queue.front().notice; }
    Arrival Take();

    uint32_t ServerTime() const { return m_serverClock.Now(LocalMs()); }
    int32_t RoundTripMs() const { return m_link ? m_serverClock.RoundTripMs() : 0; }

private:
    int64_t LocalMs() const { return static_cast<int64_t>(m_clock.Seconds() * 1000.0); }
    void Accept(Arrival arrival, bool wantsPoses);
    void PingIfDue();
    void End(protocol::DisconnectCause cause);

    const Clock& m_clock;
    std::unique_ptr<protocol::Link> m_link;
    std::deque<Arrival> m_queue;
    protocol::Bytes m_sendBuffer;
    ServerClock m_serverClock;
    int64_t m_nextPingMs = 0;
    bool m_hasHeardServer = false;
};

} // namespace platform
