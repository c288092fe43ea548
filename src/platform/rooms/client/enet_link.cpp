#include "platform/rooms/room_endpoint.h"

#include <enet/enet.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr enet_uint32 k_connectTimeoutMs = 5000;

std::optional<ENetAddress> Resolve(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;

    ENetAddress address{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + colon + 1, last, address.port);
    const std::string host(text.substr(0, colon));
    if (error != std::errc{} || end != last || enet_address_set_host(&address, host.c_str()) != 0)
        return std::nullopt;
    return address;
}

class EnetLink final : public protocol::Link {
public:
    explicit EnetLink(std::string_view addressText) {
        const auto address = enet_initialize() == 0 ? Resolve(addressText) : std::nullopt;
        m_host = address ? enet_host_create(nullptr, 1, protocol::k_channelCount, 0, 0) : nullptr;
        if (!m_host)
            return;
        m_host->maximumPacketSize = protocol::k_maxNoticeBytes;
        m_peer = enet_host_connect(m_host, &*address, protocol::k_channelCount, 0);
        if (m_peer)
            enet_peer_timeout(m_peer, 0, k_connectTimeoutMs, k_connectTimeoutMs);
    }

    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    ~EnetLink() override {
        if (m_peer) {
            Flush();
            enet_peer_disconnect_now(m_peer, 0);
        }
        if (m_host)
            enet_host_destroy(m_host);
    }

    void Send(protocol::ByteView bytes, protocol::Delivery delivery) override {
        if (!m_peer)
            return;
        const bool isReliable = delivery == protocol::Delivery::Reliable;
        if (!m_isOpen) {
            if (isReliable)
                m_sentEarly.emplace_back(bytes.begin(), bytes.end());
            return;
        }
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
        ENetEvent event;
        if (m_peer)
            protocol::BoundResendWait(*m_peer);
        while (m_peer && enet_host_service(m_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                packet.assign(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
                return true;
            }
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                OnOpened();
            else
                m_peer = nullptr;
        }
        CloseIfSilent();
        return false;
    }

    bool IsClosed() const override { return !m_peer; }

private:
    void OnOpened() {
        m_isOpen = true;
        enet_peer_timeout(m_peer, 0, protocol::k_linkTimeoutMs, protocol::k_linkTimeoutMs);
        for (const protocol::Bytes& packet : m_sentEarly)
            Send(packet, protocol::Delivery::Reliable);
        m_sentEarly.clear();
    }

    /// ENet looks at its own time-out only when it resends, and so notices silence up to twice as late.
    void CloseIfSilent() {
        const bool wasHeard = m_peer && m_peer->lastReceiveTime != 0;
        if (wasHeard && m_host->serviceTime - m_peer->lastReceiveTime > protocol::k_linkTimeoutMs)
            enet_peer_disconnect_now(std::exchange(m_peer, nullptr), 0);
    }

    ENetHost* m_host = nullptr;
    /// Null once the link has ended.
    ENetPeer* m_peer = nullptr;
    bool m_isOpen = false;
    std::vector<protocol::Bytes> m_sentEarly;
};

} // namespace

std::unique_ptr<protocol::Link> ConnectOverEnet(std::string_view address) {
    return std::make_unique<EnetLink>(address);
}

} // namespace platform
