/*
 * Checks `DatagramBatch` against real loopback sockets, on its own and then under ENet. The first
 * two tests send and receive through plain sockets with a batch open on one of them, and look at
 * order, addresses and what passes it by. The third runs a connect between two ENet hosts with a
 * batch on the server's socket, and the last asks `EnetFront` whether it batches. While an `Open`
 * lives, the batch gathers what its socket sends; the gathered datagrams leave when the `Open`
 * goes out of scope, so the inner blocks in these tests matter.
 */
#include "server/rooms/datagram_batch.h"

#include "platform/base/clock.h"
#include "server/rooms/enet_front.h"
#include "server/rooms/room_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace server {
namespace {

/// A UDP socket on loopback that never waits.
class Socket {
public:
    Socket() {
        enet_initialize();
        m_socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        ENetAddress address{.host = 0, .port = 0};
        enet_address_set_host(&address, "127.0.0.1");
        enet_socket_bind(m_socket, &address);
        // Without this, a receive with nothing waiting would hang the test instead of returning 0,
        // which `Receive` turns into an empty string.
        enet_socket_set_option(m_socket, ENET_SOCKOPT_NONBLOCK, 1);
        // The bind asked for port 0, so the system picked one; reading the address back is the
        // only way for others to learn where to send.
        enet_socket_get_address(m_socket, &m_address);
    }
    ~Socket() { enet_socket_destroy(m_socket); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    ENetSocket Handle() const { return m_socket; }
    const ENetAddress& Address() const { return m_address; }

    /// Sends the text in two pieces, as ENet sends a header and its commands.
    int Send(const ENetAddress& to, const std::string& text) const {
        // An odd length puts the extra byte in the second piece: 17 bytes go as 8 and 9. The
        // receiver still sees one datagram.
        const size_t half = text.size() / 2;
        const std::array<ENetBuffer, 2> buffers = {
            ENetBuffer{const_cast<char*>(text.data()), half},
            ENetBuffer{const_cast<char*>(text.data()) + half, text.size() - half}};
        return enet_socket_send(m_socket, &to, buffers.data(), buffers.size());
    }

    /// What the next datagram holds, and whence it came; empty when none waits.
    std::string Receive(ENetAddress* from = nullptr, size_t room = 4096) const {
        std::string text(room, '\0');
        ENetBuffer buffer{text.data(), text.size()};
        const int length = enet_socket_receive(m_socket, from, &buffer, 1);
        text.resize(length > 0 ? static_cast<size_t>(length) : 0);
        // ENet reports failure as a negative length, which must stay apart from 0 for "nothing
        // waits". An empty datagram would look like none at all.
        return length < 0 ? "(error)" : text;
    }

private:
    ENetSocket m_socket;
    ENetAddress m_address{};
};

TEST(ADatagramBatch, SendsWhatGatheredWhenItClosesInOrderToEachAddressAndOtherSocketsAtOnce) {
    const Socket server;
    const Socket first;
    const Socket second;
    const Socket other;
    // Declared after the socket whose handle it takes, so it is destroyed before that socket
    // closes.
    DatagramBatch batch(server.Handle());
    const std::vector<std::pair<const Socket*, std::string>> sent = {
        {&first, "one to the first"}, {&second, "two to the second"}, {&first, "three to the first"}};
    {
        const DatagramBatch::Open open(batch);
        for (const auto& [to, text] : sent)
            EXPECT_EQ(server.Send(to->Address(), text), static_cast<int>(text.size()));
        EXPECT_EQ(first.Receive(), "") << "a datagram left before the batch closed";

        // This socket has no batch, so its datagram must arrive although a batch is open in the
        // same thread.
        other.Send(first.Address(), "at once");
        EXPECT_EQ(first.Receive(), "at once");
    }
    // Order is checked for each address: "three" follows "one" at the first socket, whatever was
    // sent to the second in between.
    EXPECT_EQ(first.Receive(), "one to the first");
    EXPECT_EQ(first.Receive(), "three to the first");
    EXPECT_EQ(second.Receive(), "two to the second");
    EXPECT_EQ(first.Receive(), "");
}

TEST(ADatagramBatch, TakesMoreThanOneCallsWorthInOrderWithTheirSenders) {
    const Socket server;
    const std::array<Socket, 2> clients;
    DatagramBatch batch(server.Handle());
    constexpr int k_count = 150;
    for (int index = 0; index < k_count; ++index)
        clients[index % 2].Send(server.Address(), "datagram " + std::to_string(index));
    // Queued last, to be read into only 50 bytes once the numbered ones are gone.
    clients[0].Send(server.Address(), std::string(100, 'x'));

    const DatagramBatch::Open open(batch);
    for (int index = 0; index < k_count; ++index) {
        ENetAddress from{};
        // An assertion that stops the test, since one lost datagram would make every later
        // comparison fail too.
        ASSERT_EQ(server.Receive(&from), "datagram " + std::to_string(index));
        EXPECT_EQ(from.port, clients[index % 2].Address().port);
    }
    EXPECT_EQ(server.Receive(nullptr, 50), "(error)") << "a datagram larger than the buffer is an error, as in ENet";
    EXPECT_EQ(server.Receive(), "");
    // Everything taken in has been handed out, the oversized datagram included.
    EXPECT_FALSE(batch.HasReceived());
}

/// ENet's own hosts on loopback, one to serve and one to connect to it.
struct Hosts {
    Hosts() {
        enet_initialize();
        ENetAddress address{.host = 0, .port = 0};
        enet_address_set_host(&address, "127.0.0.1");
        // Room for four peers with two channels each; the zeros set no bandwidth limit.
        server = enet_host_create(&address, 4, 2, 0, 0);
        client = enet_host_create(nullptr, 1, 2, 0, 0);
    }
    ~Hosts() {
        enet_host_destroy(client);
        enet_host_destroy(server);
    }
    Hosts(const Hosts&) = delete;
    Hosts& operator=(const Hosts&) = delete;

    ENetHost* server;
    ENetHost* client;
};

TEST(ADatagramBatch, CarriesEnetsOwnTrafficInThisBuildAndTellsWhenItDoesNot) {
    Hosts hosts;
    ASSERT_TRUE(hosts.server && hosts.client);
    DatagramBatch ofAnotherSocket(hosts.client->socket);
    // A batch is bound to one socket, so one made for the client's must not claim the server's
    // host.
    EXPECT_FALSE(ofAnotherSocket.IsInEffect(*hosts.server));
    DatagramBatch batch(hosts.server->socket);
    ASSERT_TRUE(batch.IsInEffect(*hosts.server)) << "ENet's library calls its own socket calls, not the server's";

    // A connect takes both ways of the server's socket, through the batch alone.
    ENetAddress address = hosts.server->address;
    // Keeps the port that the host was really given and sets only the address to loopback.
    enet_address_set_host(&address, "127.0.0.1");
    enet_host_connect(hosts.client, &address, 2, 0);
    bool isServerConnected = false;
    bool isClientConnected = false;
    ENetEvent event;
    // The handshake needs several exchanges, hence the rounds. A client wait of 5 ms with nothing
    // arriving bounds a failed connect to about 200 * 5 ms, or one second.
    for (int round = 0; round < 200 && !(isServerConnected && isClientConnected); ++round) {
        {
            // Must close before the client is serviced, or the server's replies would still be
            // held back while the client waits for them.
            const DatagramBatch::Open open(batch);
            while (enet_host_service(hosts.server, &event, 0) > 0)
                isServerConnected |= event.type == ENET_EVENT_TYPE_CONNECT;
        }
        while (enet_host_service(hosts.client, &event, 5) > 0)
            isClientConnected |= event.type == ENET_EVENT_TYPE_CONNECT;
    }
    EXPECT_TRUE(isServerConnected);
    EXPECT_TRUE(isClientConnected);
}

TEST(ARoomServersPort, IsServedInBatches) {
    const platform::SystemClock clock;
    RoomServer rooms(clock, [](std::string_view, std::string_view) { return false; });
    const EnetFront front(rooms, "127.0.0.1", 0);
    EXPECT_TRUE(front.IsBatching());
}

} // namespace
} // namespace server
