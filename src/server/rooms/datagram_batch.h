#pragma once

#include <enet/enet.h>

#include <array>
#include <netinet/in.h>
#include <sys/socket.h>
#include <vector>

namespace server {

/// The datagrams of one ENet host's socket, sent and received many to a system call. ENet sends each datagram with a
/// call of its own, through `enet_socket_send`, and receives them so, through `enet_socket_receive`, and its public
/// interface has no way to hand it datagrams or take them from it. So this program defines those two itself, and they
/// hand the traffic of a socket whose batch is open on the calling thread to it; every other socket is served one
/// datagram at a time, as ENet would. That holds only while ENet's library looks its own calls up as any shared library
/// does: one built to bind them within itself never calls ours. `IsInEffect` tells which, and a host whose batch is not
/// in effect is served by ENet alone.
class DatagramBatch {
public:
    explicit DatagramBatch(ENetSocket socket);

    /// Serves the host, whose socket this batch must be, once and at once with the batch open, and tells whether ENet's
    /// traffic went through the batch: every service asks the socket for a datagram at least once.
    bool IsInEffect(ENetHost& host);

    /// While it lives, ENet's traffic on the batch's socket, on this thread, goes through the batch. What was sent is
    /// on the wire when it ends.
    class Open {
    public:
        explicit Open(DatagramBatch& batch);
        ~Open();
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    };

    /// Whether datagrams that have been taken from the socket still wait to be received.
    bool HasReceived() const { return m_taken < m_received; }

    int Send(const ENetAddress* address, const ENetBuffer* buffers, size_t bufferCount);
    int Receive(ENetAddress* address, ENetBuffer* buffers, size_t bufferCount);
    void Flush();

    ENetSocket Socket() const { return m_socket; }

private:
    /// Datagrams to a system call.
    static constexpr size_t k_batchSize = 64;
    using Datagram = std::array<uint8_t, ENET_PROTOCOL_MAXIMUM_MTU>;

    struct Slots {
        std::vector<Datagram> data = std::vector<Datagram>(k_batchSize);
        std::array<sockaddr_in, k_batchSize> addresses{};
        std::array<iovec, k_batchSize> vectors{};
        std::array<mmsghdr, k_batchSize> headers{};
    };

    /// What `recvmmsg` returned.
    int Refill();

    ENetSocket m_socket;
    /// ENet's calls that reached the batch.
    uint64_t m_calls = 0;
    Slots m_sends;
    size_t m_sendCount = 0;
    Slots m_receives;
    size_t m_received = 0;
    size_t m_taken = 0;
};

} // namespace server
