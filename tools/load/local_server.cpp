#include "tools/load/local_server.h"

#include "server/rooms/enet_front.h"
#include "server/rooms/room_server.h"
#include "tools/load/processes.h"

#include <fmt/format.h>

#include <csignal>
#include <ctime>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tools {
namespace {

constexpr const char* k_loopback = "127.0.0.1";
constexpr std::chrono::milliseconds k_serveTimeout{50};

volatile std::sig_atomic_t g_isStopping = 0;

/// All the load's clients come from this machine's one address.
server::RoomServerSettings LoadSettings() {
    server::RoomServerSettings settings;
    settings.maxConnectionsPerAddress = settings.maxConnections;
    return settings;
}

[[noreturn]] void ServeUntilStopped(int portPipe) {
    std::signal(SIGTERM, [](int) { g_isStopping = 1; });
    const platform::SystemClock clock;
    server::RoomServer rooms(clock, [](std::string_view, std::string_view) { return false; }, LoadSettings());
    server::EnetFront front(rooms, k_loopback, 0);
    const uint16_t port = front.Port();
    WriteAll(portPipe, &port, sizeof port);
    close(portPipe);
    while (g_isStopping == 0)
        front.Serve(k_serveTimeout);
    _exit(0);
}

} // namespace

LocalServer::LocalServer(int cpu) {
    int portPipe[2];
    if (pipe(portPipe) != 0)
        throw std::runtime_error("The load cannot make a pipe for its server");
    m_pid = fork();
    if (m_pid == 0) {
        close(portPipe[0]);
        if (cpu >= 0)
            PinTo(std::span(&cpu, 1));
        ServeUntilStopped(portPipe[1]);
    }
    close(portPipe[1]);
    const bool isListening = m_pid > 0 && ReadAll(portPipe[0], &m_port, sizeof m_port);
    close(portPipe[0]);
    if (!isListening)
        throw std::runtime_error("The load's server did not start");
}

LocalServer::~LocalServer() {
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

std::string LocalServer::Address() const {
    return fmt::format("{}:{}", k_loopback, m_port);
}

double LocalServer::CpuSeconds() const {
    clockid_t processClock{};
    timespec time{};
    if (clock_getcpuclockid(m_pid, &processClock) != 0 || clock_gettime(processClock, &time) != 0)
        return 0;
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

} // namespace tools
