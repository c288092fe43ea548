#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace tools {

/// How the relay spoils the traffic, the same each way.
struct LinkFaults {
    double delaySeconds = 0.15;
    /// Each datagram's delay is drawn evenly from `delaySeconds` less this to `delaySeconds` plus this, so that some
    /// overtake others.
    double jitterSeconds = 0.05;
    /// The share of datagrams that are lost.
    double loss = 0.05;
    uint32_t seed = 1;
};

/// Stands between UDP clients and one server on this machine: each client's datagrams go on to the server from a socket
/// of that client's own, and the server's answers come back the same way, each late and some lost.
class UdpRelay {
public:
    /// Both the relay and its target are on loopback; port 0 picks a free one.
    UdpRelay(uint16_t port, const std::string& target, const LinkFaults& faults);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    uint16_t Port() const;
    /// Relays for that long, then returns; it may be called again.
    void Serve(double seconds);

    int64_t Relayed() const { return m_relayed; }
    int64_t Lost() const { return m_lost; }

private:
    struct Datagram {
        double due = 0;
        int64_t order = 0;
        int socket = -1;
        sockaddr_in to{};
        std::vector<char> bytes;
        bool operator>(const Datagram& other) const { return std::tie(due, order) > std::tie(other.due, other.order); }
    };

    static double Now();
    int UpstreamOf(const sockaddr_in& client);
    void Receive(int socket, const sockaddr_in* client);
    void Schedule(int socket, const sockaddr_in& to, std::vector<char> bytes);
    void SendDue();

    LinkFaults m_faults;
    sockaddr_in m_target{};
    int m_socket = -1;
    /// A client, by its address and port, and the socket that speaks for it to the server.
    std::map<std::pair<uint32_t, uint16_t>, int> m_upstreams;
    std::map<int, sockaddr_in> m_clientOf;
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> m_queue;
    std::mt19937 m_random;
    int64_t m_order = 0;
    int64_t m_relayed = 0;
    int64_t m_lost = 0;
};

/// "127.0.0.1:47800" as an address; throws on anything that is not a loopback address and port.
sockaddr_in LoopbackAddress(const std::string& text);

} // namespace tools
