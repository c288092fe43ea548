#pragma once

#include "server/rooms/enet_front.h"
#include "server/rooms/room_server.h"

#include <thread>

namespace tools {

/// A room server on loopback, on a thread of its own whose processor time can be read.
class LocalServer {
public:
    explicit LocalServer(const platform::Clock& clock);

    std::string Address() const;
    double CpuSeconds();

private:
    server::RoomServer m_server;
    server::EnetFront m_front;
    std::jthread m_thread;
};

} // namespace tools
