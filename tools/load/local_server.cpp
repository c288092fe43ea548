#include "tools/load/local_server.h"

#include <fmt/format.h>

#include <ctime>
#include <pthread.h>

namespace tools {
namespace {

constexpr const char* k_loopback = "127.0.0.1";
constexpr std::chrono::milliseconds k_serveTimeout{50};

/// All the load's clients come from this machine's one address.
server::RoomServerSettings LoadSettings() {
    server::RoomServerSettings settings;
    settings.maxConnectionsPerAddress = settings.maxConnections;
    return settings;
}

} // namespace

LocalServer::LocalServer(const platform::Clock& clock)
    : m_server(
          clock, [](std::string_view, std::string_view) { return false; }, LoadSettings()),
      m_front(m_server, k_loopback, 0),
      m_thread([this](const std::stop_token& stop) {
          while (!stop.stop_requested())
              m_front.Serve(k_serveTimeout);
      }) {}

std::string LocalServer::Address() const {
    return fmt::format("{}:{}", k_loopback, m_front.Port());
}

double LocalServer::CpuSeconds() {
    clockid_t threadClock{};
    timespec time{};
    pthread_getcpuclockid(m_thread.native_handle(), &threadClock);
    clock_gettime(threadClock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

} // namespace tools
