#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "protocol/cloud/http.h"

namespace server {

class BoundedServer;

struct ListenOptions {
    std::string address = "127.0.0.1";
    /// 0 picks a free one.
    uint16_t port = 0;
    /// With both of these the listener speaks HTTPS.
    std::filesystem::path tlsCertificate{};
    std::filesystem::path tlsKey{};
    /// Further connections are closed unanswered.
    int maxConnections = 512;
    int maxConnectionsPerAddress = 64;
};

/// Serves HTTP or HTTPS from construction to destruction, on threads of its own.
class HttpListener {
public:
    /// Called from several threads at once.
    using Handler = std::function<protocol::HttpResponse(const protocol::HttpRequest&, const std::string& peer)>;

    /// Throws when the port or the certificate cannot be used.
    HttpListener(const ListenOptions& options, Handler handler);
    ~HttpListener();

    uint16_t Port() const { return m_port; }

private:
    std::unique_ptr<BoundedServer> m_server;
    uint16_t m_port = 0;
    std::jthread m_thread;
};

} // namespace server
