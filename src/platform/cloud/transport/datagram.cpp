/*
 * Performs one exchange of datagrams on a detached thread and hands the result over through a
 * future. `Exchange` looks up the host, connects a socket, sends and waits, and the helpers throw
 * on failure. It turns those runtime errors into the reply's `error` text.
 */
#include "platform/cloud/transport/datagram.h"

#include <cerrno>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// A longer datagram is cut to this size, and the rest of it is lost.
constexpr size_t k_maxReplyBytes = 1500;

using Address = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// For calls that return a negative number and set `errno`. `getaddrinfo` has error codes of its
// own, so `LookUp` does not use this.
template <typename Result>
Result Checked(Result result) {
    if (result < 0)
        throw std::system_error(errno, std::generic_category());
    return result;
}

class Socket {
public:
    // Owns the descriptor, hence no copies: each would close it again.
    Socket(int family, int protocol) : m_descriptor(Checked(socket(family, SOCK_DGRAM | SOCK_CLOEXEC, protocol))) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { close(m_descriptor); }

    // Sends nothing for a datagram socket. It fixes the peer, so `Send` needs no address and
    // `Receive` gets datagrams only from there.
    void Connect(const addrinfo& peer) const { Checked(connect(m_descriptor, peer.ai_addr, peer.ai_addrlen)); }
    void Send(const std::vector<uint8_t>& bytes) const { Checked(send(m_descriptor, bytes.data(), bytes.size(), 0)); }

    std::vector<uint8_t> Receive(std::chrono::duration<float, std::milli> timeout) const {
        pollfd readable{.fd = m_descriptor, .events = POLLIN, .revents = 0};
        // Whole milliseconds: 2.5 s waits 2500, under 1 ms does not wait, and a negative timeout
        // waits without end.
        if (Checked(poll(&readable, 1, static_cast<int>(timeout.count()))) == 0)
            throw std::system_error(std::make_error_code(std::errc::timed_out));
        std::vector<uint8_t> bytes(k_maxReplyBytes);
        // An empty datagram gives no bytes and is still a reply, so success shows in the empty
        // `error`.
        bytes.resize(static_cast<size_t>(Checked(recv(m_descriptor, bytes.data(), bytes.size(), 0))));
        return bytes;
    }

private:
    int m_descriptor;
};

Address LookUp(const DatagramQuery& query) {
    addrinfo hints{};
    // ICMP is limited to IPv4 because the socket is opened with `IPPROTO_ICMP`, which IPv6 does
    // not use.
    hints.ai_family = query.carrier == DatagramQuery::Carrier::Icmp ? AF_INET : AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(query.host.c_str(), std::to_string(query.port).c_str(), &hints, &found))
        throw std::runtime_error(gai_strerror(error));
    return {found, &freeaddrinfo};
}

DatagramReply Exchange(const DatagramQuery& query) {
    try {
        const Address peer = LookUp(query);
        const Socket socket(peer->ai_family,
                            query.carrier == DatagramQuery::Carrier::Icmp ? IPPROTO_ICMP : IPPROTO_UDP);
        socket.Connect(*peer);
        // Started after the lookup, so the round trip leaves out name resolution. The timeout
        // covers only the wait for the reply.
        const auto start = std::chrono::steady_clock::now();
        socket.Send(query.bytes);
        std::vector<uint8_t> bytes = socket.Receive(std::chrono::duration<float>(query.timeoutSeconds));
        return {std::move(bytes), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    } catch (const std::runtime_error& error) {
        // `std::system_error` is a `runtime_error`, so this also catches timeouts and failed
        // socket calls.
        return {.error = error.what()};
    }
}

} // namespace

std::future<DatagramReply> StartExchange(DatagramQuery query) {
    std::packaged_task<DatagramReply()> exchange([query = std::move(query)] { return Exchange(query); });
    std::future<DatagramReply> reply = exchange.get_future();
    // Detached, so that quitting never waits for a silent host. The thread owns all that it touches.
    std::thread(std::move(exchange)).detach();
    return reply;
}

} // namespace platform
