#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace server {

class RoomServer;

/// Puts a room server on a UDP port.
class EnetFront {
public:
    /// Port 0 picks a free one. Throws `std::runtime_error` when the address cannot be listened on.
    EnetFront(RoomServer& server, const std::string& address, uint16_t port);
    ~EnetFront();

    uint16_t Port() const;
    /// Whether the host's datagrams are sent and received many to a system call; see `DatagramBatch`.
    bool IsBatching() const;
    /// Waits up to `timeout` for traffic, serves what has arrived and updates the server. Call it in a loop.
    void Serve(std::chrono::milliseconds timeout);

private:
    class Host;

    std::unique_ptr<Host> m_host;
};

} // namespace server
