#pragma once

#include "protocol/link.h"

#include <memory>
#include <vector>

namespace server {

class RoomServer;

/// Connects clients in this process to a room server, with the same bytes as over the network. The links drive the
/// server, so there is nothing to pump. A link that outlives the front reads as lost.
class MemoryFront {
public:
    explicit MemoryFront(RoomServer& server) : m_server(server) {}
    MemoryFront(const MemoryFront&) = delete;
    MemoryFront& operator=(const MemoryFront&) = delete;
    ~MemoryFront();

    std::unique_ptr<protocol::Link> Connect();
    /// Becoming unreachable cuts every link, and new ones fail until it is reachable again.
    void SetReachable(bool reachable);

private:
    class MemoryLink;

    RoomServer& m_server;
    std::vector<MemoryLink*> m_openLinks;
    bool m_reachable = true;
};

} // namespace server
