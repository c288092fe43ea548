#include "server/rooms/enet_front.h"

#include "server/rooms/enet_admission.h"
#include "server/rooms/room_server.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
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
constexpr int k_socketBufferBytes = 4 * 1024 * 1024;
/// One `Serve` ends after this many events, so that a flood cannot keep the server from its updates.
constexpr int k_maxEventsPerServe = 1024;

class EnetConnection final : public Connection {
public:
    explicit EnetConnection(ENetPeer& peer) : m_peer(peer) {
        enet_peer_timeout(&peer, 0, protocol::k_linkTimeoutMs, protocol::k_linkTimeoutMs);
        // Left alone, ENet drops unreliable packets whenever the round trip wavers.
        enet_peer_throttle_configure(&peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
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
        if (enet_peer_send(&m_peer, static_cast<enet_uint8>(delivery), packet) != 0)
            enet_packet_destroy(packet);
    }

    void Close() override { enet_peer_disconnect_later(&m_peer, 0); }

private:
    static size_t CostOf(const ENetPacket& packet) { return packet.dataLength + k_packetOverheadBytes; }

    ENetPeer& m_peer;
    size_t m_backlogBytes = 0;
};

} // namespace

class EnetFront::Host {
public:
    Host(RoomServer& server, const std::string& name, uint16_t port) : m_server(server) {
        ENetAddress address{.host = ENET_HOST_ANY, .port = port};
        const size_t slots = std::min<size_t>(server.Settings().maxConnections + k_spareSlots, //
                                              ENET_PROTOCOL_MAXIMUM_PEER_ID);
        if (enet_initialize() == 0 && enet_address_set_host(&address, name.c_str()) == 0)
            m_host = enet_host_create(&address, slots, protocol::k_channelCount, 0, 0);
        if (!m_host)
            throw std::runtime_error(fmt::format("The room server cannot listen on {}:{}", name, port));

        m_host->maximumWaitingData = k_maxWaitingBytes;
        // ENet counts the connects under way too, and raises a connect only once the client has answered its reply.
        m_host->duplicatePeers = server.Settings().maxConnectionsPerAddress;
        AdmitOnlyWithTickets(*m_host);
        enet_socket_set_option(m_host->socket, ENET_SOCKOPT_RCVBUF, k_socketBufferBytes);
    }

    ~Host() {
        while (!m_connections.empty())
            Drop(*m_connections.begin()->first);
        enet_host_destroy(m_host);
    }

    uint16_t Port() const { return m_host->address.port; }

    void Serve(std::chrono::milliseconds timeout) {
        BoundResendWaits();
        ENetEvent event;
        // ENet has one limit for both directions: it is the request's while ENet receives, so that no packet larger
        // than a request is even begun, and the notice's while the server sends.
        m_host->maximumPacketSize = protocol::k_maxRequestBytes;
        int pending = enet_host_service(m_host, &event, static_cast<enet_uint32>(timeout.count()));
        m_host->maximumPacketSize = protocol::k_maxNoticeBytes;
        for (int count = 1; pending > 0; ++count) {
            Handle(event);
            pending = count < k_maxEventsPerServe ? enet_host_check_events(m_host, &event) : 0;
        }
        m_server.Update();
        BoundResendWaits();
        enet_host_flush(m_host);
        DropLostPeer();
        DropWhileWaitingTooMuch();
    }

private:
    void BoundResendWaits() {
        for (auto& [peer, connection] : m_connections)
            protocol::BoundResendWait(*peer);
    }

    void Handle(const ENetEvent& event) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            Forget(*event.peer);
            m_server.Open(m_connections.try_emplace(event.peer, *event.peer).first->second);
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

    void DropLostPeer() {
        const auto isLost = [](const auto& entry) { return entry.second.IsLost(); };
        if (const auto entry = std::ranges::find_if(m_connections, isLost); entry != m_connections.end())
            Drop(*entry->first);
    }

    void DropWhileWaitingTooMuch() {
        size_t waiting = 0;
        for (const auto& [peer, connection] : m_connections)
            waiting += peer->totalWaitingData;
        while (waiting > k_maxWaitingBytesInAll && !m_connections.empty()) {
            ENetPeer* holder = std::ranges::max_element(m_connections, {}, [](const auto& entry) {
                                   return entry.first->totalWaitingData;
                               })->first;
            waiting -= holder->totalWaitingData;
            Drop(*holder);
        }
    }

    void Drop(ENetPeer& peer) {
        enet_peer_disconnect_now(&peer, 0);
        Forget(peer);
    }

    /// Only for a peer whose queues ENet has emptied: queued packets point at their connection.
    void Forget(ENetPeer& peer) {
        if (const auto entry = m_connections.find(&peer); entry != m_connections.end()) {
            m_server.Lose(entry->second);
            m_connections.erase(entry);
        }
    }

    RoomServer& m_server;
    ENetHost* m_host = nullptr;
    std::unordered_map<ENetPeer*, EnetConnection> m_connections;
};

EnetFront::EnetFront(RoomServer& server, const std::string& address, uint16_t port)
    : m_host(std::make_unique<Host>(server, address, port)) {}

EnetFront::~EnetFront() = default;

uint16_t EnetFront::Port() const {
    return m_host->Port();
}

void EnetFront::Serve(std::chrono::milliseconds timeout) {
    m_host->Serve(timeout);
}

} // namespace server
