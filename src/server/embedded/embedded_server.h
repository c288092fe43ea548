#pragma once

#include <filesystem>

#include "protocol/cloud/local_server.h"
#include "server/api/backend.h"
#include "server/rooms/memory_front.h"
#include "server/rooms/room_server.h"

namespace server {

/// The whole server inside the game's process. It opens no socket and has no thread: it works when a client calls it,
/// on the clock that it is given.
class EmbeddedServer final : public protocol::LocalServer {
public:
    EmbeddedServer(const BackendSettings& settings, const platform::Clock& clock, RoomServerSettings rooms = {});

    protocol::HttpResponse Handle(const protocol::HttpRequest& request) override;
    std::unique_ptr<protocol::Link> OpenRoomLink() override { return m_roomFront.Connect(); }
    const std::string& ApiKey() const override { return m_backend.ApiKey(); }

    /// For what the operator would do, such as a ban.
    server::Database& Database() { return m_backend.Database(); }

    /// While unreachable, no request is answered and every room link is cut.
    void SetReachable(bool reachable);
    /// Makes the n-th database read or write from now fail, once, and change nothing. 1 is the next one; 0 cancels.
    void FailRead(int nth) { m_reads.failing = nth > 0 ? m_reads.count + nth : 0; }
    void FailWrite(int nth) { m_writes.failing = nth > 0 ? m_writes.count + nth : 0; }
    /// How many have arrived, failed ones included.
    int ReadCount() const { return m_reads.count; }
    int WriteCount() const { return m_writes.count; }

private:
    struct Operations {
        int count = 0;
        int failing = 0;

        bool CountAndFail() { return ++count == failing; }
    };

    Backend m_backend;
    RoomServer m_rooms;
    MemoryFront m_roomFront{m_rooms};
    bool m_reachable = true;
    Operations m_reads;
    Operations m_writes;
};

} // namespace server
