/*
 * Carries packets between a client and the room server by direct calls and an in-memory queue. A
 * client's `Send` runs the server before it returns; what the server answers is copied into
 * `m_inbox`, and `Receive` hands that out one packet at a time after letting the server update.
 * The server is reached only while `m_front` is set, and a close from either side clears it
 * through `Detach`. Nothing here locks, so a front and its links belong on one thread.
 */
#include "server/rooms/memory_front.h"

#include "server/rooms/room_server.h"

#include <deque>

namespace server {

using protocol::Bytes;
using protocol::ByteView;
using protocol::Delivery;

/// Both ends of one link. Requests reach the server inside `Send`; notices wait until the client takes them.
class MemoryFront::MemoryLink final : public protocol::Link {
public:
    ~MemoryLink() override { Cut(); }

    void Open(MemoryFront& front) {
        m_front = &front;
        front.m_openLinks.push_back(this);
        front.m_server.Open(m_serverEnd);
    }

    void Silence() { m_isSilenced = true; }

    // Does nothing on a link that was never opened or is already detached, so the destructor may
    // follow an earlier cut.
    void Cut() {
        if (m_front)
            m_front->m_server.Lose(m_serverEnd);
        Detach();
    }

    void Send(ByteView packet, Delivery) override {
        if (m_front)
            m_front->m_server.Receive(m_serverEnd, packet);
    }

    void Flush() override {}

    bool Receive(Bytes& packet) override {
        if (m_front)
            m_front->m_server.Update();
        if (m_inbox.empty())
            return false;
        packet = std::move(m_inbox.front());
        m_inbox.pop_front();
        return true;
    }

    // Packets queued before the close can still be read; the link counts as closed once they are
    // gone.
    bool IsClosed() const override { return !m_front && m_inbox.empty(); }

private:
    class ServerEnd final : public Connection {
    public:
        explicit ServerEnd(MemoryLink& link) : m_link(link) {}

        void Send(ByteView packet, Delivery) override {
            if (!m_link.m_isSilenced)
                m_link.m_inbox.emplace_back(packet.begin(), packet.end());
        }
        void Close() override { m_link.Detach(); }

    private:
        MemoryLink& m_link;
    };

    void Detach() {
        if (m_front)
            std::erase(m_front->m_openLinks, this);
        m_front = nullptr;
    }

    /// Null unless the link is open.
    MemoryFront* m_front = nullptr;
    // Refers back to this link and is known to the server by reference, so an open link must not
    // move in memory.
    ServerEnd m_serverEnd{*this};
    std::deque<Bytes> m_inbox;
    bool m_isSilenced = false;
};

MemoryFront::~MemoryFront() {
    SetReachable(false);
}

// While unreachable, the link is returned unopened: it reads as closed at once, and sending on it
// does nothing.
std::unique_ptr<protocol::Link> MemoryFront::Connect() {
    auto link = std::make_unique<MemoryLink>();
    if (m_reachable)
        link->Open(*this);
    return link;
}

void MemoryFront::SetReachable(bool reachable) {
    m_reachable = reachable;
    if (reachable)
        return;

    // All links go silent at once: nobody hears of the others leaving.
    const std::vector<MemoryLink*> links = m_openLinks;
    // The loops walk a copy, because each `Cut` erases its link from `m_openLinks`.
    for (MemoryLink* link : links)
        link->Silence();
    for (MemoryLink* link : links)
        link->Cut();
}

} // namespace server
