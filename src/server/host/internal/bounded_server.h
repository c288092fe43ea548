#pragma once

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "server/host/http_listener.h"

namespace server {

/// The library's server with its handling of connections replaced. Left alone, it would read headers of any length for
/// any time, from any number of connections.
class BoundedServer final : public httplib::Server {
public:
    explicit BoundedServer(const ListenOptions& options);
    ~BoundedServer() override;

private:
    using SteadyClock = std::chrono::steady_clock;

    /// Destroying one lets it finish the answer that it is writing.
    struct Connection {
        socket_t socket;
        std::string peer;
        std::atomic<bool> hasEnded = false;
        /// When its request's time is up; reading stops then, however the bytes trickle in.
        std::atomic<SteadyClock::time_point> deadline = SteadyClock::time_point::max();
        /// Made to give its place to a newcomer, and no longer counted.
        bool isEvicted = false;
        std::thread thread;

        ~Connection();
    };

    bool process_and_close_socket(socket_t socket) override;
    /// When every place is taken, the address that holds the most gives up its oldest connection to one that holds
    /// fewer. False when the newcomer cannot be let in.
    bool MakeRoomFor(const std::string& peer);
    void Serve(Connection& connection);
    void CutOffLateRequests();

    const ListenOptions m_options;
    /// Null for plain HTTP.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_tls{nullptr, &SSL_CTX_free};
    /// Only the accepting thread changes the list; the watch reads it under the lock.
    std::list<Connection> m_connections;
    std::mutex m_connectionsMutex;
    std::jthread m_watch;
};

} // namespace server
