/*
 * Serve runs everything on one thread: it polls the listening socket and one upstream socket per
 * client, Receive drains those that are readable, Schedule drops each datagram or queues it with a
 * due time, and SendDue sends what has come due. The socket on which a datagram arrives tells its
 * direction, and the upstream socket also tells which client an answer belongs to. UpstreamOf
 * therefore keeps its two maps in step, one from client to socket and one back.
 */
#include "tools/relay/udp_relay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

namespace tools {
namespace {

constexpr std::size_t k_largestDatagram = 65536;
/// The longest that a poll waits, so that due datagrams go out on time.
constexpr int k_pollMilliseconds = 1;
/// Room for the datagrams that arrive while this thread waits for a core, so that the relay loses only what it chooses.
constexpr int k_socketBufferBytes = 4 * 1024 * 1024;

int OpenSocket(const sockaddr_in& bound) {
    // Non-blocking, because Receive reads until recvfrom fails; a blocking socket would hang there
    // once it was empty.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        throw std::runtime_error("cannot open a UDP socket");
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &k_socketBufferBytes, sizeof k_socketBufferBytes);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0) {
        // No owner has the descriptor yet, so it is closed here before the throw.
        close(socket);
        throw std::runtime_error(fmt::format("cannot bind UDP port {}", ntohs(bound.sin_port)));
    }
    return socket;
}

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

} // namespace

sockaddr_in LoopbackAddress(const std::string& text) {
    const auto colon = text.rfind(':');
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The split is at the last colon, and inet_pton takes only a numeric IPv4 address, so a host
    // name such as "localhost" is refused.
    if (colon == std::string::npos || inet_pton(AF_INET, text.substr(0, colon).c_str(), &address.sin_addr) != 1)
        throw std::runtime_error(fmt::format("'{}' is not an address and port", text));
    if ((ntohl(address.sin_addr.s_addr) >> 24) != 127)
        throw std::runtime_error(fmt::format("'{}' is not on this machine's loopback", text));
    const int port = std::stoi(text.substr(colon + 1));
    // Port 0 is refused here, though the relay's own port may be 0, since a target needs a real
    // port to send to.
    if (port <= 0 || port > 65535)
        throw std::runtime_error(fmt::format("'{}' has no port", text));
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Members initialise in the order the class declares them, so a bad target throws before any
// socket is open to leak.
UdpRelay::UdpRelay(uint16_t port, const std::string& target, const LinkFaults& faults)
    : m_faults(faults),
      m_target(LoopbackAddress(target)),
      m_socket(OpenSocket(Loopback(port))),
      m_random(faults.seed) {}

UdpRelay::~UdpRelay() {
    close(m_socket);
    for (const auto& [client, socket] : m_upstreams)
        close(socket);
}

// Asks the system rather than keeping the constructor's argument, which may have been 0.
uint16_t UdpRelay::Port() const {
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&bound), &size);
    return ntohs(bound.sin_port);
}

double UdpRelay::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int UdpRelay::UpstreamOf(const sockaddr_in& client) {
    const auto key = std::pair(client.sin_addr.s_addr, client.sin_port);
    if (const auto found = m_upstreams.find(key); found != m_upstreams.end())
        return found->second;
    // Port 0 gives each client a free port of its own, by which the server can tell clients apart.
    // The socket stays open until the relay is destroyed, so queued datagrams can still name it.
    const int socket = OpenSocket(Loopback(0));
    m_upstreams.emplace(key, socket);
    m_clientOf.emplace(socket, client);
    return socket;
}

void UdpRelay::Schedule(int socket, const sockaddr_in& to, std::vector<char> bytes) {
    // The draw is at least 0 and below 1, so a loss of 0 drops nothing and a loss of 1 drops
    // everything.
    if (std::uniform_real_distribution<double>(0, 1)(m_random) < m_faults.loss) {
        ++m_lost;
        return;
    }
    const double spread = std::uniform_real_distribution<double>(-1, 1)(m_random) * m_faults.jitterSeconds;
    // Jitter larger than the delay could give a negative time: 0.01 s with a spread of -0.03 s
    // becomes 0, due at once.
    const double delay = std::max(0.0, m_faults.delaySeconds + spread);
    // The running order breaks ties, so datagrams with equal due times leave in the order they
    // were queued.
    m_queue.push({Now() + delay, m_order++, socket, to, std::move(bytes)});
}

/// From a client when `client` is null, else from the server for that client.
void UdpRelay::Receive(int socket, const sockaddr_in* client) {
    std::vector<char> buffer(k_largestDatagram);
    for (;;) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t length =
            recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        // A length of 0 is a valid empty datagram and is passed on; only a negative length, as
        // when nothing is left to read, ends the loop.
        if (length < 0)
            return;
        std::vector<char> bytes(buffer.begin(), buffer.begin() + length);
        // Answers leave through the listening socket, so the client sees them come from the port
        // it sent to.
        if (client)
            Schedule(m_socket, *client, std::move(bytes));
        else if ((ntohl(from.sin_addr.s_addr) >> 24) == 127)
            Schedule(UpstreamOf(from), m_target, std::move(bytes));
    }
}

void UdpRelay::SendDue() {
    const double now = Now();
    while (!m_queue.empty() && m_queue.top().due <= now) {
        // This refers into the queue, so the pop must come after the last use of it.
        const Datagram& datagram = m_queue.top();
        sendto(datagram.socket, datagram.bytes.data(), datagram.bytes.size(), 0,
               reinterpret_cast<const sockaddr*>(&datagram.to), sizeof datagram.to);
        ++m_relayed;
        m_queue.pop();
    }
}

void UdpRelay::Serve(double seconds) {
    const double end = Now() + seconds;
    std::vector<pollfd> polled;
    while (Now() < end) {
        // Rebuilt on each pass to take in new clients. Receive may add to m_clientOf while the
        // loop below runs, which is harmless because that loop walks this separate list; the new
        // socket is polled from the next pass.
        polled.assign(1, {m_socket, POLLIN, 0});
        for (const auto& [socket, client] : m_clientOf)
            polled.push_back({socket, POLLIN, 0});
        if (poll(polled.data(), polled.size(), k_pollMilliseconds) > 0)
            for (const pollfd& entry : polled)
                if (entry.revents & POLLIN)
                    Receive(entry.fd, entry.fd == m_socket ? nullptr : &m_clientOf.at(entry.fd));
        // Runs even when poll times out, since datagrams come due without new traffic.
        SendDue();
    }
}

} // namespace tools
