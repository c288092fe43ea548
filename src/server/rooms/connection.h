#pragma once

#include "protocol/link.h"

namespace server {

/// One packet that the server sends to several connections alike, such as a room's broadcast. A front may make its own
/// form of it once, with the first connection that sends it, and keep it here for the others to share.
class SharedPacket {
public:
    struct FrontCopy {
        void* copy = nullptr;
        /// Also tells whose copy it is.
        void (*release)(void* copy) = nullptr;
    };

    SharedPacket(protocol::Bytes bytes, protocol::Delivery delivery)
        : m_bytes(std::move(bytes)), m_delivery(delivery) {}
    ~SharedPacket() {
        if (m_frontCopy.release)
            m_frontCopy.release(m_frontCopy.copy);
    }
    SharedPacket(const SharedPacket&) = delete;
    SharedPacket& operator=(const SharedPacket&) = delete;

    protocol::ByteView View() const { return m_bytes; }
    protocol::Delivery HowDelivered() const { return m_delivery; }
    FrontCopy& Copy() const { return m_frontCopy; }

private:
    protocol::Bytes m_bytes;
    protocol::Delivery m_delivery;
    mutable FrontCopy m_frontCopy;
};

/// The server's end of one client's link. A front implements it; neither call may reach back into the server.
class Connection {
public:
    virtual ~Connection() = default;

    virtual void Send(protocol::ByteView packet, protocol::Delivery delivery) = 0;
    virtual void Send(const SharedPacket& packet) { Send(packet.View(), packet.HowDelivered()); }
    /// Ends the link once what was sent has been delivered. The server has forgotten the connection by then.
    virtual void Close() = 0;
};

} // namespace server
