#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <thread>

#include <httplib.h>

#include "server/host/http_listener.h"

namespace server {

/// The library's server with its handling of connections replaced. Left alone, it would read headers of any length for
/// any time, from any number of connections.
class BoundedServer final : public httplib::Server {
public:
    explicit BoundedServer(const ListenOptions& options);

private:
    /// Destroying one lets it finish the answer that it is writing.
    struct Connection {
        socket_t socket;
        std::string peer;
        std::atomic<bool> hasEnded = false;
        std::thread thread;

        ~Connection();
    };

    bool process_and_close_socket(socket_t socket) override;
    void Serve(Connection& connection);

    const ListenOptions m_options;
    /// Null for plain HTTP.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_tls{nullptr, &SSL_CTX_free};
    /// Only the accepting thread changes the list.
    std::list<Connection> m_connections;
};

} // namespace server
