/*
 * Stands between ENet and the system's socket calls. ENet's sends and receives enter through the
 * two functions at the end, which pass them to the batch open on the calling thread if the socket
 * is its own, and otherwise make one system call for each. A batched send is copied into a slot
 * and leaves when the slots are full, on a flush or when the `Open` ends. A batched receive hands
 * out one datagram from the slots and asks the system for more only once all are taken.
 */
#include "server/rooms/datagram_batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

namespace server {
namespace {

static_assert(sizeof(ENetBuffer) == sizeof(iovec) && offsetof(ENetBuffer, data) == offsetof(iovec, iov_base) &&
                  offsetof(ENetBuffer, dataLength) == offsetof(iovec, iov_len),
              "ENet's buffers are handed to the system as they are");

// There is one for each thread, and the end of an `Open` clears it rather than restoring an
// earlier one, so two must not overlap on a thread.
thread_local DatagramBatch* t_open = nullptr;

sockaddr_in ToSystem(const ENetAddress& address) {
    sockaddr_in system{};
    system.sin_family = AF_INET;
    // ENet keeps the host in network byte order but the port in the machine's own, so only the
    // port is converted.
    system.sin_port = htons(address.port);
    system.sin_addr.s_addr = address.host;
    return system;
}

void FromSystem(const sockaddr_in& system, ENetAddress& address) {
    address.host = system.sin_addr.s_addr;
    address.port = ntohs(system.sin_port);
}

iovec* Vectors(const ENetBuffer* buffers) {
    return reinterpret_cast<iovec*>(const_cast<ENetBuffer*>(buffers));
}

/// What ENet gets from a system call: a socket that cannot take or give more now is not an error.
int Result(ssize_t length) {
    if (length >= 0)
        return static_cast<int>(length);
    return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;
}

int SendOne(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, size_t bufferCount) {
    msghdr header{};
    sockaddr_in target{};
    if (address) {
        target = ToSystem(*address);
        header.msg_name = &target;
        header.msg_namelen = sizeof target;
    }
    header.msg_iov = Vectors(buffers);
    header.msg_iovlen = bufferCount;
    return Result(sendmsg(socket, &header, MSG_NOSIGNAL));
}

int ReceiveOne(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, size_t bufferCount) {
    msghdr header{};
    sockaddr_in source{};
    if (address) {
        header.msg_name = &source;
        header.msg_namelen = sizeof source;
    }
    header.msg_iov = Vectors(buffers);
    header.msg_iovlen = bufferCount;
    const int length = Result(recvmsg(socket, &header, 0));
    // A datagram that did not fit the buffers is an error, since its tail is gone.
    if (length > 0 && (header.msg_flags & MSG_TRUNC) != 0)
        return -1;
    if (length > 0 && address)
        FromSystem(source, *address);
    return length;
}

} // namespace

DatagramBatch::DatagramBatch(ENetSocket socket) : m_socket(socket) {
    // The headers and vectors point into this object's own arrays, so a batch has to stay where it
    // was built.
    for (Slots* slots : {&m_sends, &m_receives}) {
        for (size_t index = 0; index < k_batchSize; ++index) {
            slots->vectors[index] = {slots->data[index].data(), slots->data[index].size()};
            slots->headers[index].msg_hdr = {.msg_name = &slots->addresses[index],
                                             .msg_namelen = sizeof(sockaddr_in),
                                             .msg_iov = &slots->vectors[index],
                                             .msg_iovlen = 1,
                                             .msg_control = nullptr,
                                             .msg_controllen = 0,
                                             .msg_flags = 0};
        }
    }
}

DatagramBatch::Open::Open(DatagramBatch& batch) {
    t_open = &batch;
}

DatagramBatch::Open::~Open() {
    // Flushes first, because once the pointer is cleared nothing else would send what still waits.
    t_open->Flush();
    t_open = nullptr;
}

bool DatagramBatch::IsInEffect(ENetHost& host) {
    const uint64_t callsBefore = m_calls;
    const Open open(*this);
    ENetEvent event;
    // Nothing that ENet could have received yet makes an event, which needs an answer to ENet's own reply.
    enet_host_service(&host, &event, 0);
    return m_calls != callsBefore;
}

int DatagramBatch::Send(const ENetAddress* address, const ENetBuffer* buffers, size_t bufferCount) {
    ++m_calls;
    size_t length = 0;
    for (const ENetBuffer& buffer : std::span(buffers, bufferCount))
        length += buffer.dataLength;
    // What has no address or does not fit a slot goes out at once, ahead of the datagrams that
    // still wait.
    if (!address || length > sizeof(Datagram))
        return SendOne(m_socket, address, buffers, bufferCount);

    Datagram& datagram = m_sends.data[m_sendCount];
    // The buffers are joined end to end: with 4, 8 and 100 bytes they start at 0, 4 and 12, and
    // the length is 112.
    size_t offset = 0;
    for (const ENetBuffer& buffer : std::span(buffers, bufferCount)) {
        std::memcpy(datagram.data() + offset, buffer.data, buffer.dataLength);
        offset += buffer.dataLength;
    }
    m_sends.addresses[m_sendCount] = ToSystem(*address);
    m_sends.vectors[m_sendCount].iov_len = length;
    // Flushing as the last slot fills keeps the index in range for the next send.
    if (++m_sendCount == k_batchSize)
        Flush();
    // A datagram is as good as sent: one that the system then refuses is lost, as any datagram may be.
    return static_cast<int>(length);
}

void DatagramBatch::Flush() {
    // If 10 wait and the system refuses the fourth, the first call returns 3, the next one fails
    // at index 3, and the third starts at index 4.
    for (size_t first = 0; first < m_sendCount;) {
        const int sent =
            sendmmsg(m_socket, &m_sends.headers[first], static_cast<unsigned>(m_sendCount - first), MSG_NOSIGNAL);
        // The system stops at the first datagram that it refuses; that one is dropped.
        first += sent > 0 ? static_cast<size_t>(sent) : 1;
    }
    m_sendCount = 0;
}

int DatagramBatch::Receive(ENetAddress* address, ENetBuffer* buffers, size_t bufferCount) {
    ++m_calls;
    if (!HasReceived()) {
        // Nothing to read gives 0, and so does a socket that would block, by way of `Result`.
        if (const int count = Refill(); count <= 0)
            return count == 0 ? 0 : Result(count);
    }
    const mmsghdr& header = m_receives.headers[m_taken];
    const Datagram& datagram = m_receives.data[m_taken];
    // Counted as taken before the checks below, so that a datagram that fails them is not met
    // again.
    ++m_taken;
    if ((header.msg_hdr.msg_flags & MSG_TRUNC) != 0)
        return -1;

    size_t offset = 0;
    for (const ENetBuffer& buffer : std::span(buffers, bufferCount)) {
        // A datagram of 1500 bytes fills a first buffer of 1000 and puts 500 in the next. The
        // offset never passes the datagram's length, so the subtraction cannot wrap.
        const size_t length = std::min<size_t>(buffer.dataLength, header.msg_len - offset);
        std::memcpy(buffer.data, datagram.data() + offset, length);
        offset += length;
    }
    if (offset < header.msg_len)
        return -1;
    if (address)
        FromSystem(m_receives.addresses[m_taken - 1], *address);
    return static_cast<int>(header.msg_len);
}

int DatagramBatch::Refill() {
    // The system overwrites each length with that of the address it stored, so the full size is
    // set again before every call.
    for (mmsghdr& header : m_receives.headers)
        header.msg_hdr.msg_namelen = sizeof(sockaddr_in);
    const int count = recvmmsg(m_socket, m_receives.headers.data(), k_batchSize, MSG_DONTWAIT, nullptr);
    m_taken = 0;
    // A failed call counts as nothing received, so `HasReceived` stays false and the next receive
    // tries the socket again.
    m_received = count > 0 ? static_cast<size_t>(count) : 0;
    return count;
}

} // namespace server

// ENet's own calls to these reach the program's definitions before its library's, as long as its library looks them
// up as any shared library does; `DatagramBatch::IsInEffect` tells whether it does.
extern "C" {

// The ticket answers of the admission come through here too, and so join the batch while it is
// open.
int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, size_t bufferCount) {
    if (server::t_open && server::t_open->Socket() == socket)
        return server::t_open->Send(address, buffers, bufferCount);
    return server::SendOne(socket, address, buffers, bufferCount);
}

int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, size_t bufferCount) {
    if (server::t_open && server::t_open->Socket() == socket)
        return server::t_open->Receive(address, buffers, bufferCount);
    return server::ReceiveOne(socket, address, buffers, bufferCount);
}
}
