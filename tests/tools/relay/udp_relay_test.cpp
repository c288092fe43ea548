#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include <gmock/gmock.h>

#include "tools/relay/udp_relay.h"

namespace tools {
namespace {

using Clock = std::chrono::steady_clock;

/// A blocking UDP socket on loopback that gives up on a receive after a while.
class Socket {
public:
    Socket() : m_socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address = LoopbackAddress("127.0.0.1:1");
        address.sin_port = 0;
        if (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::system_error(errno, std::generic_category(), "bind");
        // Patient, and with room to queue every datagram, for a loaded machine can keep a thread from its core for
        // a long while: the relay's choices are what is measured, not the scheduler's.
        const timeval patience{.tv_sec = 2, .tv_usec = 0};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        constexpr int k_bufferBytes = 1024 * 1024;
        setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &k_bufferBytes, sizeof k_bufferBytes);
    }
    ~Socket() { close(m_socket); }

    uint16_t Port() const {
        sockaddr_in bound{};
        socklen_t size = sizeof bound;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&bound), &size);
        return ntohs(bound.sin_port);
    }

    void SendTo(const sockaddr_in& to, const std::string& text) const {
        sendto(m_socket, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    /// Empty once nothing has come for two seconds.
    std::string Receive(sockaddr_in* from = nullptr) const {
        char buffer[256];
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        const ssize_t length =
            recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &size);
        if (from)
            *from = sender;
        return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
    }

private:
    int m_socket;
};

TEST(UdpRelay, DelaysEachWayAndLosesAboutTheShareAsked) {
    constexpr int k_datagrams = 400;
    const Socket server;
    const Socket client;
    UdpRelay relay(0, fmt::format("127.0.0.1:{}", server.Port()),
                   {.delaySeconds = 0.1, .jitterSeconds = 0.02, .loss = 0.1, .seed = 7});
    const sockaddr_in relayAddress = LoopbackAddress(fmt::format("127.0.0.1:{}", relay.Port()));
    std::jthread serving([&relay] { relay.Serve(6); });

    // The answers are read as they come, lest they overflow the client's buffer.
    int answered = 0;
    std::jthread reading([&client, &answered] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (!client.Receive().empty())
            ++answered;
    });

    const Clock::time_point sent = Clock::now();
    // Paced, for a burst would overflow the relay's receive buffer, which is not a loss that the relay chose.
    for (int index = 0; index < k_datagrams; ++index) {
        client.SendTo(relayAddress, std::to_string(index));
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }

    // The server answers each datagram that reaches it to where it came from: the relay's socket for this client.
    int reached = 0;
    double soonest = 1e9;
    for (std::string text; !(text =
                                 [&] {
                                     sockaddr_in from{};
                                     std::string got = server.Receive(&from);
                                     if (!got.empty())
                                         server.SendTo(from, "re " + got);
                                     return got;
                                 }())
                                .empty();) {
        soonest = std::min(soonest, std::chrono::duration<double>(Clock::now() - sent).count());
        ++reached;
    }
    reading.join();

    // A tenth of 400 is lost on the way there, and a tenth of the rest on the way back, give or take chance.
    EXPECT_THAT(reached, testing::AllOf(testing::Ge(330), testing::Lt(k_datagrams)));
    EXPECT_THAT(answered, testing::AllOf(testing::Ge(reached * 8 / 10), testing::Lt(reached)));
    EXPECT_GE(soonest, 0.075) << "no datagram overtakes the least delay";
    EXPECT_EQ(relay.Lost(), k_datagrams - reached + reached - answered);
}

TEST(UdpRelay, RefusesAnythingButALoopbackAddressAndPort) {
    for (const char* text :
         {"10.0.0.1:47800", "192.168.1.20:47800", "127.0.0.1", "127.0.0.1:0", "localhost:47800", "127.0.0.1:70000"})
        EXPECT_THROW(LoopbackAddress(text), std::exception) << text;
    EXPECT_EQ(ntohs(LoopbackAddress("127.0.0.2:47800").sin_port), 47800);
}

} // namespace
} // namespace tools
