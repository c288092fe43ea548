/*
 * Ties one backend, reached over HTTP, and one room server, reached over UDP, to a single address
 * and port number. HTTP requests go straight to the backend on the listener's threads, while room
 * traffic is served by whichever thread calls ServeRooms. The settings text for players is built
 * from the port that was really bound, not from the one asked for.
 */
#include "server/host/hosted_server.h"

#include <memory>

#include <fmt/format.h>

namespace server {
namespace {

constexpr std::chrono::milliseconds k_roomWait{50};
constexpr int k_portAttempts = 10;

} // namespace

HostedServer::HostedServer(const HostSettings& settings, const platform::Clock& clock)
    : m_settings(settings),
      m_backend(settings.backend, clock),
      m_roomsDatabase(Database::FileIn(settings.backend.dataFolder)),
      m_rooms(clock, std::bind_front(&Database::AdmitsToRooms, &m_roomsDatabase), settings.rooms,
              std::bind_front(&Database::AreFriends, &m_roomsDatabase)) {
    // Rooms take the same number over UDP. A port picked free for TCP may be held over UDP by another program, and
    // then another one is picked.
    for (int attempt = 1;; ++attempt) {
        // The new listener is bound before the assignment destroys the old one, so a retry with
        // port 0 cannot be given the number that has just failed.
        m_http = std::make_unique<HttpListener>(settings.listen, std::bind_front(&HostedServer::Handle, this));
        try {
            m_roomFront = std::make_unique<EnetFront>(m_rooms, settings.listen.address, m_http->Port());
            return;
        } catch (const std::runtime_error&) {
            // Only a port picked free is worth another try; a fixed one would be the same number
            // again.
            if (settings.listen.port != 0 || attempt == k_portAttempts)
                throw;
        }
    }
}

void HostedServer::ServeRooms() {
    m_roomFront->Serve(k_roomWait);
}

std::string HostedServer::ClientSettings() const {
    const std::string& host = m_settings.publicAddress.empty() ? m_settings.listen.address : m_settings.publicAddress;
    const char* scheme = m_settings.listen.tlsCertificate.empty() ? "http" : "https";
    return fmt::format("apiAddress: {0}://{1}:{2}/\n"
                       "roomsAddress: {1}:{2}\n"
                       "apiKey: \"{3}\"\n",
                       scheme, host, Port(), m_backend.ApiKey());
}

protocol::HttpResponse HostedServer::Handle(const protocol::HttpRequest& request, const std::string& peer) {
    return m_backend.Handle(request, peer);
}

} // namespace server
