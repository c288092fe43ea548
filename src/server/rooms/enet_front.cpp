#include "server/rooms/enet_front.h"

#include "server/rooms/datagram_batch.h"
#include "server/rooms/enet_admission.h"
#include "server/rooms/room_server.h"

#include "protocol/bundle.h"
#include "protocol/transport.h"

#include "platform/base/log.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <malloc.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace server {
namespace {

/// Beyond the server's limit, so that a client too many can be told why it is turned away.
constexpr size_t k_spareSlots = 16;
/// What may wait for one client's acknowledgement before it counts as unable to keep up.
constexpr size_t k_maxBacklogBytes = 8 * protocol::k_maxNoticeBytes;
/// A backlog of tiny packets costs memory too.
constexpr size_t k_packetOverheadBytes = 128;
/// What a client's unfinished packets may hold: those that wait for a missing fragment, and those sent ahead of a
/// reliable packet that is still missing. Beyond it the transport stops taking what the client sends.
constexpr size_t k_maxWaitingBytes = 16 * protocol::k_maxRequestBytes;
/// What all clients' unfinished packets may hold together; beyond it the client holding the most is dropped.
constexpr size_t k_maxWaitingBytesInAll = 32 * 1024 * 1024;
/// Unfinished packets are pieced together in buffers of a request's size, amid what lives on, and the allocator keeps
/// the pages of those that have gone wherever they lie below memory in use. So once the unfinished packets have held
/// this much, and given up three quarters of it, the allocator is made to give the pages back: a barrage of them would
/// otherwise leave the server that much larger for good. What ordinary traffic holds between its arrival and its turn
/// stays far below it, so that a busy server does not trim, and fault its pages in again, for nothing.
constexpr size_t k_trimAfterWaitingBytes = 2 * 1024 * 1024;
constexpr std::chrono::seconds k_trimInterval{1};
constexpr int k_socketBufferBytes = 4 * 1024 * 1024;
/// One `Serve` ends after this many events, so that a flood cannot keep the server from its updates.
constexpr int k_maxEventsPerServe = 1024;
/// What ENet takes from the socket in one service at most.
constexpr enet_uint32 k_datagramsPerService = 256;

using SteadyClock = std::chrono::steady_clock;
using Microseconds = std::chrono::microseconds;

/// Each message sent to a client costs a datagram of its own unless several wait to go together: the kernel's cost is
/// about the same for one message as for a datagram full of them, and it is most of the server's. So while the server
/// relays more than this, it serves in ticks, and holds what it sends a client until the oldest has waited the hold
/// (or a datagram's worth has gathered). Below it, everything goes out at once, as quickly as it can.
constexpr int64_t k_batchFromMessagesPerSecond = 20'000;
/// How often the relay rate is looked at, so that a burst of a moment does not switch the server over.
constexpr Microseconds k_rateWindow{250'000};
constexpr Microseconds k_tick{1000};
constexpr Microseconds k_hold{2000};
/// About what fills one datagram; more would have to go in another one anyway.
constexpr size_t k_datagramBytes = 1200;

class EnetConnection;

/// How the host has its connections send, and what they have sent.
struct Sending {
    bool isHolding = false;
    /// Whom a connection tells when it starts holding.
    std::function<void(EnetConnection&)> onHold;
    uint64_t messages = 0;
};

class EnetConnection final : public Connection {
public:
    EnetConnection(ENetPeer& peer, Sending& sending) : m_peer(peer), m_sending(sending) {
        enet_peer_timeout(&peer, 0, protocol::k_linkTimeoutMs, protocol::k_linkTimeoutMs);
        // Left alone, ENet drops unreliable packets whenever the round trip wavers.
        enet_peer_throttle_configure(&peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    }

    EnetConnection(const EnetConnection&) = delete;
    EnetConnection& operator=(const EnetConnection&) = delete;

    /// Only once ENet has emptied the peer's queues, since the packets that it holds point here.
    ~EnetConnection() override {
        for (const Held& held : m_held)
            Unreference(held.packet);
    }

    /// ENet looks at its own time-out only when it resends, and so notices silence up to twice as late.
    bool IsLost() const {
        return m_backlogBytes > k_maxBacklogBytes ||
               m_peer.host->serviceTime - m_peer.lastReceiveTime > protocol::k_linkTimeoutMs;
    }

    void Send(protocol::ByteView bytes, protocol::Delivery delivery) override {
        const enet_uint32 flags = delivery == protocol::Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        m_backlogBytes += CostOf(*packet);
        packet->userData = this;
        packet->freeCallback = [](ENetPacket* sent) {
            static_cast<EnetConnection*>(sent->userData)->m_backlogBytes -= CostOf(*sent);
        };
        Queue(*packet, delivery);
    }

    /// A broadcast's poses are one ENet packet for all its receivers. What must arrive is copied for each, so that
    /// what a client has not acknowledged counts against that client alone.
    void Send(const SharedPacket& shared) override {
        SharedPacket::FrontCopy& copy = shared.Copy();
        if (shared.HowDelivered() == protocol::Delivery::Reliable || (copy.release && copy.release != &ReleaseShared))
            return Send(shared.View(), shared.HowDelivered());
        if (!copy.copy) {
            ENetPacket* packet = enet_packet_create(shared.View().data(), shared.View().size(), 0);
            // The shared packet's own reference, which it gives up when it goes.
            ++packet->referenceCount;
            copy = {packet, &ReleaseShared};
        }
        Queue(*static_cast<ENetPacket*>(copy.copy), protocol::Delivery::Unreliable);
    }

    /// Hands what is held to ENet, which sends it at its next flush: what must arrive one packet at a time, and the
    /// rest in bundles. Each delivery has a channel of its own, so only the order within each is kept.
    void Release() {
        size_t bundleEnd = 0;
        for (size_t index = 0; index < m_held.size(); ++index) {
            const Held& held = m_held[index];
            // Before a bundle's end every unreliable message went in the bundle, which may have destroyed its packet.
            const bool isBundledAlready = index < bundleEnd;
            if (IsReliable(held))
                Pass(held);
            else if (!isBundledAlready && !IsBundled(held))
                Pass(held);
            else if (!isBundledAlready)
                bundleEnd = PassBundle(index);
        }
        m_held.clear();
        m_heldBytes = 0;
        ++m_holdsReleased;
    }

    /// Counts the holds, so that the host can tell which of those it has noted are over.
    uint64_t HoldsReleased() const { return m_holdsReleased; }

    void Close() override {
        Release();
        enet_peer_disconnect_later(&m_peer, 0);
    }

private:
    struct Held {
        ENetPacket* packet;
        enet_uint8 channel;
    };

    static size_t CostOf(const ENetPacket& packet) { return packet.dataLength + k_packetOverheadBytes; }

    /// ENet counts a packet's references, one for each command that carries it, and destroys it with the last. A
    /// packet held here, or kept by a shared packet, holds a reference of its own.
    static void Unreference(ENetPacket* packet) {
        if (--packet->referenceCount == 0)
            enet_packet_destroy(packet);
    }

    static void ReleaseShared(void* packet) { Unreference(static_cast<ENetPacket*>(packet)); }

    void Queue(ENetPacket& packet, protocol::Delivery delivery) {
        ++packet.referenceCount;
        const Held held{&packet, static_cast<enet_uint8>(delivery)};
        ++m_sending.messages;
        if (!m_sending.isHolding)
            return Pass(held);
        if (m_held.empty())
            m_sending.onHold(*this);
        m_held.push_back(held);
        m_heldBytes += packet.dataLength;
        if (m_heldBytes >= k_datagramBytes)
            Release();
    }

    void Pass(const Held& held) {
        enet_peer_send(&m_peer, held.channel, held.packet);
        Unreference(held.packet);
    }

    static bool IsReliable(const Held& held) {
        return held.channel == static_cast<enet_uint8>(protocol::Delivery::Reliable);
    }

    /// What does not arrive for sure goes in a bundle, unless it is too large to share one.
    static bool IsBundled(const Held& held) {
        return !IsReliable(held) && 1 + 2 * protocol::BundledSize(held.packet->dataLength) <= protocol::k_largestBundle;
    }

    /// Sends the held unreliable messages from `first` on that fit one bundle, up to one that does not go in a bundle,
    /// and tells where it ended. The reliable messages among them are left to be passed on their own.
    size_t PassBundle(size_t first) {
        size_t bytes = 1;
        size_t count = 0;
        size_t end = first;
        for (; end < m_held.size(); ++end) {
            const Held& held = m_held[end];
            if (IsReliable(held))
                continue;
            if (!IsBundled(held) || bytes + protocol::BundledSize(held.packet->dataLength) > protocol::k_largestBundle)
                break;
            bytes += protocol::BundledSize(held.packet->dataLength);
            ++count;
        }
        if (count == 1) {
            Pass(m_held[first]);
            return first + 1;
        }
        ENetPacket* bundle = enet_packet_create(nullptr, bytes, 0);
        protocol::BundleWriter writer(bundle->data);
        for (size_t index = first; index < end; ++index) {
            if (IsReliable(m_held[index]))
                continue;
            ENetPacket* packet = m_held[index].packet;
            writer.Add({packet->data, packet->dataLength});
            Unreference(packet);
        }
        // ENet keeps a packet only once it has queued it.
        if (enet_peer_send(&m_peer, static_cast<enet_uint8>(protocol::Delivery::Unreliable), bundle) != 0)
            enet_packet_destroy(bundle);
        return end;
    }

    ENetPeer& m_peer;
    Sending& m_sending;
    size_t m_backlogBytes = 0;
    std::vector<Held> m_held;
    size_t m_heldBytes = 0;
    uint64_t m_holdsReleased = 0;
};

} // namespace

class EnetFront::Host {
public:
    Host(RoomServer& server, const std::string& name, uint16_t port) : m_server(server) {
        ENetAddress address{.host = ENET_HOST_ANY, .port = port};
        const size_t slots = std::min<size_t>(server.Settings().maxConnections + k_spareSlots, //
                                              ENET_PROTOCOL_MAXIMUM_PEER_ID);
        if (protocol::StartTransport() && enet_address_set_host(&address, name.c_str()) == 0)
            m_host = enet_host_create(&address, slots, protocol::k_channelCount, 0, 0);
        if (!m_host)
            throw std::runtime_error(fmt::format("The room server cannot listen on {}:{}", name, port));

        m_host->maximumWaitingData = k_maxWaitingBytes;
        // ENet counts the connects under way too, and raises a connect only once the client has answered its reply.
        m_host->duplicatePeers = server.Settings().maxConnectionsPerAddress;
        AdmitOnlyWithTickets(*m_host);
        enet_socket_set_option(m_host->socket, ENET_SOCKOPT_RCVBUF, k_socketBufferBytes);
        m_batch.emplace(m_host->socket);
        if (!m_batch->IsInEffect(*m_host)) {
            platform::LogWarning("ENet's socket calls do not reach the room server's own: each datagram takes a "
                                 "system call of its own");
            m_batch.reset();
        }
    }

    ~Host() {
        while (!m_connections.empty())
            Drop(*m_connections.begin()->first);
        enet_host_destroy(m_host);
    }

    uint16_t Port() const { return m_host->address.port; }
    bool IsBatching() const { return m_batch.has_value(); }

    void Serve(std::chrono::milliseconds timeout) {
        if (m_sending.isHolding) {
            // Between ticks, what arrives gathers in the socket's buffer.
            std::this_thread::sleep_until(m_lastTick + k_tick);
            m_lastTick = SteadyClock::now();
        }
        AwaitTraffic(m_holding.empty() ? timeout : std::chrono::milliseconds(0));
        std::optional<DatagramBatch::Open> batch;
        if (m_batch)
            batch.emplace(*m_batch);
        // Each pass of ENet's over its peers costs a few cache misses for each of them, thousands of times a second.
        // While it holds, the server leaves what falls due to the service's first pass, and flushes no more after it.
        ReleaseDue();
        TendPeers();
        Receive();
        m_server.Update();
        if (!m_sending.isHolding) {
            ReleaseDue();
            BoundResendWaits();
            enet_host_flush(m_host);
        }
        WatchRate();
    }

private:
    struct Hold {
        EnetConnection* connection;
        /// Which of the connection's holds it is; once the connection has released it, the entry is stale.
        uint64_t number;
        SteadyClock::time_point due;
    };

    /// ENet is never left to wait itself, since what it has sent waits in the batch until the serve ends.
    void AwaitTraffic(std::chrono::milliseconds timeout) {
        if (timeout.count() == 0 || (m_batch && m_batch->HasReceived()) || m_isBehind)
            return;
        pollfd socket{.fd = m_host->socket, .events = POLLIN, .revents = 0};
        poll(&socket, 1, static_cast<int>(timeout.count()));
    }

    void Receive() {
        ENetEvent event;
        // ENet has one limit for both directions: it is the request's while ENet receives, so that no packet larger
        // than a request is even begun, and the notice's while the server sends.
        m_host->maximumPacketSize = protocol::k_maxRequestBytes;
        const enet_uint32 receivedBefore = m_host->totalReceivedPackets;
        int pending = enet_host_service(m_host, &event, 0);
        // What fell due went out in the service's first pass, and need not wait for the tick's work.
        if (m_batch)
            m_batch->Flush();
        m_isBehind = false;
        for (int count = 1; pending > 0; ++count) {
            m_host->maximumPacketSize = protocol::k_maxNoticeBytes;
            Handle(event);
            m_host->maximumPacketSize = protocol::k_maxRequestBytes;
            if (count >= k_maxEventsPerServe) {
                m_isBehind = true;
                break;
            }
            pending = enet_host_check_events(m_host, &event);
            // A tick may gather more than ENet takes in one service.
            if (pending == 0 && m_host->totalReceivedPackets - receivedBefore >= k_datagramsPerService)
                pending = enet_host_service(m_host, &event, 0);
        }
        m_host->maximumPacketSize = protocol::k_maxNoticeBytes;
    }

    void NoteHold(EnetConnection& connection) {
        m_holding.push_back({&connection, connection.HoldsReleased(), SteadyClock::now() + k_hold});
    }

    /// The holds are noted in the order they began, so the due ones are at the front.
    void ReleaseDue() {
        const auto now = m_sending.isHolding ? SteadyClock::now() : SteadyClock::time_point::max();
        while (!m_holding.empty() && m_holding.front().due <= now) {
            const Hold hold = m_holding.front();
            m_holding.pop_front();
            if (hold.connection->HoldsReleased() == hold.number)
                hold.connection->Release();
        }
    }

    /// Holds while the relay is busy enough for datagrams to be worth sharing.
    void WatchRate() {
        const auto now = SteadyClock::now();
        if (now - m_rateWindowStart < k_rateWindow)
            return;
        const auto windowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_rateWindowStart).count();
        const auto sent = static_cast<int64_t>(m_sending.messages - m_messagesAtWindowStart);
        m_sending.isHolding = sent * 1000 >= k_batchFromMessagesPerSecond * windowMs;
        m_rateWindowStart = now;
        m_messagesAtWindowStart = m_sending.messages;
    }

    void BoundResendWaits() {
        for (auto& [peer, connection] : m_connections)
            protocol::BoundResendWait(*peer);
    }

    void Handle(const ENetEvent& event) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            Forget(*event.peer);
            m_server.Open(m_connections.try_emplace(event.peer, *event.peer, m_sending).first->second);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (const auto entry = m_connections.find(event.peer); entry != m_connections.end())
                m_server.Receive(entry->second, {event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT: Forget(*event.peer); break;
        case ENET_EVENT_TYPE_NONE: break;
        }
    }

    /// In one pass over the connections: bounds their resend waits, drops one that is lost, and drops the clients
    /// holding the most while all together hold too much.
    void TendPeers() {
        size_t waiting = 0;
        ENetPeer* lost = nullptr;
        for (auto& [peer, connection] : m_connections) {
            protocol::BoundResendWait(*peer);
            waiting += peer->totalWaitingData;
            if (!lost && connection.IsLost())
                lost = peer;
        }
        if (lost) {
            waiting -= lost->totalWaitingData;
            Drop(*lost);
        }
        while (waiting > k_maxWaitingBytesInAll && !m_connections.empty()) {
            ENetPeer* holder = std::ranges::max_element(m_connections, {}, [](const auto& entry) {
                                   return entry.first->totalWaitingData;
                               })->first;
            waiting -= holder->totalWaitingData;
            Drop(*holder);
        }
        TrimAfterWaits(waiting);
    }

    void TrimAfterWaits(size_t waiting) {
        m_waitingPeak = std::max(m_waitingPeak, waiting);
        const auto now = SteadyClock::now();
        if (m_waitingPeak < k_trimAfterWaitingBytes || waiting > m_waitingPeak / 4 || now - m_lastTrim < k_trimInterval)
            return;
        malloc_trim(0);
        m_waitingPeak = waiting;
        m_lastTrim = now;
    }

    void Drop(ENetPeer& peer) {
        enet_peer_disconnect_now(&peer, 0);
        Forget(peer);
    }

    /// Only for a peer whose queues ENet has emptied: queued packets point at their connection.
    void Forget(ENetPeer& peer) {
        if (const auto entry = m_connections.find(&peer); entry != m_connections.end()) {
            m_server.Lose(entry->second);
            std::erase_if(m_holding, [&](const Hold& hold) { return hold.connection == &entry->second; });
            m_connections.erase(entry);
        }
    }

    RoomServer& m_server;
    ENetHost* m_host = nullptr;
    std::optional<DatagramBatch> m_batch;
    /// Whether events were left for the next serve.
    bool m_isBehind = false;
    std::unordered_map<ENetPeer*, EnetConnection> m_connections;
    Sending m_sending{.onHold = [this](EnetConnection& connection) { NoteHold(connection); }};
    std::deque<Hold> m_holding;
    SteadyClock::time_point m_lastTick;
    /// The most that unfinished packets have held since the allocator was last trimmed.
    size_t m_waitingPeak = 0;
    SteadyClock::time_point m_lastTrim;
    SteadyClock::time_point m_rateWindowStart = SteadyClock::now();
    uint64_t m_messagesAtWindowStart = 0;
};

EnetFront::EnetFront(RoomServer& server, const std::string& address, uint16_t port)
    : m_host(std::make_unique<Host>(server, address, port)) {}

EnetFront::~EnetFront() = default;

uint16_t EnetFront::Port() const {
    return m_host->Port();
}

bool EnetFront::IsBatching() const {
    return m_host->IsBatching();
}

void EnetFront::Serve(std::chrono::milliseconds timeout) {
    m_host->Serve(timeout);
}

} // namespace server
