/*
 * Carries a room's packets over ENet without blocking. The constructor resolves the address and
 * asks the server for a ticket by raw datagram. Receive then moves the link on: it looks for the
 * ticket, connects with it, serves the host and hands out one notice at a time. `m_server` and
 * `m_peer` mark the phase: the first is set while the ticket is awaited, the second while
 * connecting or connected, and with neither the link has ended or never began. Receive must
 * therefore be called regularly, even before the link is open.
 */
#include "platform/rooms/room_endpoint.h"

#include <enet/enet.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <vector>

#include "protocol/admission.h"
#include "protocol/bundle.h"
#include "protocol/transport.h"

namespace platform {
namespace {

// Used twice in a row: 5 s for the ticket, then a fresh 5 s for the connect.
constexpr enet_uint32 k_connectTimeoutMs = 5000;

using Clock = std::chrono::steady_clock;

std::optional<ENetAddress> Resolve(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;

    ENetAddress address{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + colon + 1, last, address.port);
    const std::string host(text.substr(0, colon));
    // The port has to fill the rest of the text and fit its 16 bits: "host:77x" stops early at the
    // x, "host:70000" is out of range, and "host:" has no digits. Each gives nullopt.
    if (error != std::errc{} || end != last || enet_address_set_host(&address, host.c_str()) != 0)
        return std::nullopt;
    return address;
}

class EnetLink final : public protocol::Link {
public:
    explicit EnetLink(std::string_view addressText) {
        const auto address = protocol::StartTransport() ? Resolve(addressText) : std::nullopt;
        m_host = address ? enet_host_create(nullptr, 1, protocol::k_channelCount, 0, 0) : nullptr;
        if (!m_host)
            return;
        // ENet applies this limit in both directions, so a larger packet also fails in Send.
        m_host->maximumPacketSize = protocol::k_maxNoticeBytes;
        m_server = *address;
        m_ticketDeadline = Clock::now() + std::chrono::milliseconds(k_connectTimeoutMs);
        AskForTicket();
    }

    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    ~EnetLink() override {
        if (m_peer) {
            // `enet_peer_disconnect_now` discards what is still queued, so the last packets have
            // to go out before it.
            Flush();
            enet_peer_disconnect_now(m_peer, 0);
        }
        if (m_host)
            enet_host_destroy(m_host);
    }

    void Send(protocol::ByteView bytes, protocol::Delivery delivery) override {
        if (IsClosed())
            return;
        const bool isReliable = delivery == protocol::Delivery::Reliable;
        if (!m_isOpen) {
            // Until the connect completes there is no channel to send on. Reliable packets wait
            // for OnOpened; others are dropped.
            if (isReliable)
                m_sentEarly.emplace_back(bytes.begin(), bytes.end());
            return;
        }
        // The delivery's value doubles as the channel number. ENet owns the packet only once the
        // send has succeeded; after a failure it has to be destroyed here.
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), isReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(m_peer, static_cast<enet_uint8>(delivery), packet) != 0)
            enet_packet_destroy(packet);
    }

    void Flush() override {
        if (!m_peer)
            return;
        protocol::BoundResendWait(*m_peer);
        enet_host_flush(m_host);
    }

    bool Receive(protocol::Bytes& packet) override {
        // The rest of a bundle goes out before the socket is read again, which keeps the notices
        // in order and leaves `m_bundle` used up before Take refills it.
        if (m_bundle.Next(packet))
            return true;
        if (m_server)
            TakeTicket();
        ENetEvent event;
        if (m_peer)
            protocol::BoundResendWait(*m_peer);
        // A timeout of 0 makes this a poll. A bundle without notices does not end the loop. The
        // last branch is a disconnect, which also reports a connect that nobody answered; the peer
        // is then only forgotten, as ENet has already reset it.
        while (m_peer && enet_host_service(m_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                const bool isTaken = Take(*event.packet, packet);
                enet_packet_destroy(event.packet);
                if (isTaken)
                    return true;
            } else if (event.type == ENET_EVENT_TYPE_CONNECT)
                OnOpened();
            else
                m_peer = nullptr;
        }
        CloseIfSilent();
        return false;
    }

    bool IsClosed() const override { return !m_peer && !m_server && m_bundle.IsEmpty(); }
    int Socket() const override { return m_host ? static_cast<int>(m_host->socket) : -1; }

private:
    /// Puts what came in `packet`, or the first notice of a bundle; false for a bundle that holds none.
    bool Take(const ENetPacket& received, protocol::Bytes& packet) {
        const protocol::ByteView bytes(received.data, received.dataLength);
        if (!protocol::IsBundle(bytes)) {
            packet.assign(bytes.begin(), bytes.end());
            return true;
        }
        m_bundle.Take(bytes);
        return m_bundle.Next(packet);
    }

    /// The server takes a connect only with a ticket for the address that it comes from, which it has to ask for.
    void AskForTicket() {
        const auto ask = protocol::TicketAsk();
        // ENetBuffer has no const form; sending only reads the bytes.
        ENetBuffer buffer{.data = const_cast<uint8_t*>(ask.data()), .dataLength = ask.size()};
        enet_socket_send(m_host->socket, &*m_server, &buffer, 1);
        m_nextAsk = Clock::now() + std::chrono::milliseconds(protocol::k_ticketAskIntervalMs);
    }

    /// Until the connect, nothing but the ticket can come, and the transport is not yet serving the socket.
    void TakeTicket() {
        std::array<uint8_t, protocol::k_ticketAskBytes> bytes{};
        ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
        ENetAddress from{};
        // Reads until the socket is empty or a ticket from the server's own address and port turns
        // up. Returning at once after Connect leaves later datagrams to ENet.
        for (int length; (length = enet_socket_receive(m_host->socket, &from, &buffer, 1)) > 0;) {
            const auto ticket = protocol::ReadTicket(protocol::ByteView(bytes).first(static_cast<size_t>(length)));
            if (ticket && from.host == m_server->host && from.port == m_server->port)
                return Connect(*ticket);
        }
        // With the server forgotten and no peer made, IsClosed turns true, which is how the caller
        // learns of the failure.
        if (Clock::now() >= m_ticketDeadline)
            m_server.reset();
        else if (Clock::now() >= m_nextAsk)
            AskForTicket();
    }

    void Connect(uint32_t ticket) {
        m_peer = enet_host_connect(m_host, &*m_server, protocol::k_channelCount, ticket);
        // The 0 keeps ENet's default attempt limit. With equal minimum and maximum, the elapsed
        // time alone decides.
        if (m_peer)
            enet_peer_timeout(m_peer, 0, k_connectTimeoutMs, k_connectTimeoutMs);
        m_server.reset();
    }

    void OnOpened() {
        // Has to be set before the loop: otherwise Send would append to `m_sentEarly` while it is
        // being walked.
        m_isOpen = true;
        enet_peer_timeout(m_peer, 0, protocol::k_linkTimeoutMs, protocol::k_linkTimeoutMs);
        for (const protocol::Bytes& packet : m_sentEarly)
            Send(packet, protocol::Delivery::Reliable);
        m_sentEarly.clear();
    }

    /// ENet looks at its own time-out only when it resends, and so notices silence up to twice as late.
    void CloseIfSilent() {
        // Zero means that ENet has recorded no answer yet; a connect still under way is left to
        // its own time-out.
        const bool wasHeard = m_peer && m_peer->lastReceiveTime != 0;
        // The unsigned difference stays right when ENet's clock wraps. This way of disconnecting
        // raises no event, so `m_peer` is cleared here.
        if (wasHeard && m_host->serviceTime - m_peer->lastReceiveTime > protocol::k_linkTimeoutMs)
            enet_peer_disconnect_now(std::exchange(m_peer, nullptr), 0);
    }

    ENetHost* m_host = nullptr;
    /// Set while the link waits for its ticket.
    std::optional<ENetAddress> m_server;
    // Asks and answers are plain datagrams and may get lost, so the ask is repeated from this time
    // on.
    Clock::time_point m_nextAsk;
    Clock::time_point m_ticketDeadline;
    /// Null until the ticket has come, and once the link has ended.
    ENetPeer* m_peer = nullptr;
    bool m_isOpen = false;
    std::vector<protocol::Bytes> m_sentEarly;
    /// What is left of the last bundle that came.
    protocol::BundleReader m_bundle;
};

} // namespace

// Never null: an address that cannot be resolved gives a link that is closed from the start.
std::unique_ptr<protocol::Link> ConnectOverEnet(std::string_view address) {
    return std::make_unique<EnetLink>(address);
}

} // namespace platform
