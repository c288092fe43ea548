#include "server/host/hosted_server.h"

#include <fmt/format.h>

namespace server {
namespace {

constexpr std::chrono::milliseconds k_roomWait{50};

} // namespace

HostedServer::HostedServer(const HostSettings& settings, const platform::Clock& clock)
    : m_settings(settings),
      m_backend(settings.backend, clock),
      m_roomsDatabase(Database::FileIn(settings.backend.dataFolder)),
      m_rooms(clock, std::bind_front(&Database::AdmitsToRooms, &m_roomsDatabase), settings.rooms),
      m_http(settings.listen, std::bind_front(&HostedServer::Handle, this)),
      m_roomFront(m_rooms, settings.listen.address, m_http.Port()) {}

void HostedServer::ServeRooms() {
    m_roomFront.Serve(k_roomWait);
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
    const std::scoped_lock lock(m_backendMutex);
    return m_backend.Handle(request, peer);
}

} // namespace server
