/*
 * Admits HTTP connections within a total and a per-address limit and gives each one a thread that
 * answers its requests in turn. The accepting thread decides on admission and starts Serve, which
 * wraps the socket in a stream whose byte budgets and deadline are renewed for each request. A
 * watch thread compares the deadlines with the clock and cuts off reading when one has passed. The
 * list of connections is shared under a mutex, while the deadline and the end mark are atomic
 * because the serving threads write them without it.
 */
#include "server/host/internal/bounded_server.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace server {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr size_t k_maxHeaderBytes = 8 * 1024;
constexpr std::chrono::seconds k_maxSilence{5};
constexpr std::chrono::seconds k_maxRequestTime{20};
/// How often the watch looks for requests whose time is up.
constexpr std::chrono::milliseconds k_watchInterval{250};

/// One connection, plain or encrypted, that gives each request only so many bytes and so much time.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(socket_t socket, std::string peer, SSL_CTX* tls) : m_socket(socket), m_peer(std::move(peer)) {
        if (tls)
            BIO_push(m_chain.get(), BIO_new_ssl(tls, /*client=*/0));
        // The chain runs from the buffer through TLS, if there is a context, to the socket.
        // BIO_NOCLOSE leaves the descriptor open when the chain is freed, since Connection closes
        // it.
        BIO_push(m_chain.get(), BIO_new_socket(socket, BIO_NOCLOSE));
    }

    SteadyClock::time_point BeginRequest() {
        m_isInHeaders = true;
        m_lastFour = 0;
        m_headerBytesLeft = k_maxHeaderBytes;
        m_bodyBytesLeft = protocol::k_maxHttpRequestBytes;
        m_deadline = SteadyClock::now() + k_maxRequestTime;
        return m_deadline;
    }

    bool is_readable() const override { return BytesLeft() > 0 && SteadyClock::now() < m_deadline; }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, size_t size) override {
        const int count =
            is_readable() ? BIO_read(m_chain.get(), bytes, static_cast<int>(std::min(size, BytesLeft()))) : -1;
        // After an error or the end of the input both budgets are emptied, so is_readable turns
        // false and Serve does not wait for another request.
        if (count <= 0)
            m_headerBytesLeft = m_bodyBytesLeft = 0;
        else
            Spend({bytes, static_cast<size_t>(count)});
        return count;
    }

    ssize_t write(const char* bytes, size_t size) override {
        const int count = BIO_write(m_chain.get(), bytes, static_cast<int>(size));
        return BIO_flush(m_chain.get()) == 1 ? count : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& /*port*/) const override { ip = m_peer; }
    void get_local_ip_and_port(std::string& /*ip*/, int& /*port*/) const override {}
    socket_t socket() const override { return m_socket; }

private:
    socket_t m_socket;
    std::string m_peer;
    std::unique_ptr<BIO, decltype(&BIO_free_all)> m_chain{BIO_new(BIO_f_buffer()), &BIO_free_all};
    /// The headers and the body have budgets of their own; the blank line after the headers parts them.
    size_t BytesLeft() const { return m_isInHeaders ? m_headerBytesLeft : m_bodyBytesLeft; }

    void Spend(std::string_view bytes) {
        constexpr uint32_t k_blankLine = 0x0d0a0d0a;
        for (const char byte : bytes) {
            if (!m_isInHeaders) {
                --m_bodyBytesLeft;
                continue;
            }
            --m_headerBytesLeft;
            // The cast keeps a byte of 0x80 or more from being sign-extended over the older three.
            // Once CR LF CR LF has passed, the value is 0x0d0a0d0a, and the next byte is the first
            // one charged to the body.
            m_lastFour = (m_lastFour << 8) | static_cast<uint8_t>(byte);
            m_isInHeaders = m_lastFour != k_blankLine;
        }
    }

    bool m_isInHeaders = true;
    uint32_t m_lastFour = 0;
    size_t m_headerBytesLeft = 0;
    size_t m_bodyBytesLeft = 0;
    SteadyClock::time_point m_deadline;
};

/// Runs the library's tasks on the accepting thread, so that a connection is admitted before it costs a thread.
class ImmediateQueue final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

// The numeric form needs no name lookup, which would hold up the accepting thread. If the address
// cannot be read the text is empty, and such connections count as one peer.
std::string PeerOf(socket_t socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    char text[NI_MAXHOST]{};
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        getnameinfo(reinterpret_cast<sockaddr*>(&address), size, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    return text;
}

} // namespace

BoundedServer::BoundedServer(const ListenOptions& options) : m_options(options) {
    new_task_queue = [] { return new ImmediateQueue; };
    // A read waits for as many bytes as it asks for, and each byte that trickles in restarts the socket's time-out;
    // only a watch from outside holds a request to its time.
    m_watch = std::jthread([this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(k_watchInterval);
            CutOffLateRequests();
        }
    });
    set_read_timeout(k_maxSilence);
    set_write_timeout(k_maxSilence);
    if (options.tlsCertificate.empty() && options.tlsKey.empty())
        return;

    m_tls.reset(SSL_CTX_new(TLS_server_method()));
    if (!m_tls || SSL_CTX_set_min_proto_version(m_tls.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(m_tls.get(), options.tlsCertificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_tls.get(), options.tlsKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(m_tls.get()) != 1)
        throw std::runtime_error("cannot use the TLS certificate and key");
}

BoundedServer::~BoundedServer() {
    m_watch.request_stop();
    m_watch.join();
}

bool BoundedServer::process_and_close_socket(socket_t socket) {
    const std::string peer = PeerOf(socket);
    const std::scoped_lock lock(m_connectionsMutex);
    // Ended connections are joined and closed here, when the next one arrives. Their threads have
    // almost nothing left to do, so the join is short.
    m_connections.remove_if([](const Connection& connection) { return connection.hasEnded.load(); });
    const auto isCounted = [](const Connection& connection) { return !connection.isEvicted; };
    const auto fromPeer = [&](const Connection& connection) {
        return isCounted(connection) && connection.peer == peer;
    };
    if (std::ranges::count_if(m_connections, fromPeer) >= m_options.maxConnectionsPerAddress ||
        (std::ranges::count_if(m_connections, isCounted) >= m_options.maxConnections && !MakeRoomFor(peer))) {
        close(socket);
        return false;
    }
    // A list never moves its elements, so the reference given to the thread stays valid until this
    // one is erased.
    Connection& connection = m_connections.emplace_back(socket, peer);
    connection.thread = std::thread(&BoundedServer::Serve, this, std::ref(connection));
    return true;
}

bool BoundedServer::MakeRoomFor(const std::string& peer) {
    std::map<std::string_view, std::vector<Connection*>> byPeer;
    for (Connection& connection : m_connections) {
        if (!connection.isEvicted)
            byPeer[connection.peer].push_back(&connection);
    }
    const auto busiest = std::ranges::max_element(byPeer, {}, [](const auto& entry) { return entry.second.size(); });
    // Giving up a place must not leave the newcomer's address with more than the busiest one
    // keeps. With 3 against 1 it ends at 2 and 2; with 2 against 1 the two would only swap counts,
    // so the newcomer is refused.
    if (busiest == byPeer.end() || busiest->second.size() <= byPeer[peer].size() + 1)
        return false;
    Connection& oldest =
        *std::ranges::min(busiest->second, {}, [](const Connection* each) { return each->deadline.load(); });
    oldest.isEvicted = true;
    shutdown(oldest.socket, SHUT_RDWR);
    return true;
}

void BoundedServer::CutOffLateRequests() {
    const std::scoped_lock lock(m_connectionsMutex);
    const auto now = SteadyClock::now();
    for (Connection& connection : m_connections) {
        if (!connection.hasEnded && connection.deadline.load() < now) {
            // Only reading is shut, so an answer can still be written. The deadline then moves out
            // of reach, so later rounds do not cut the same request again.
            shutdown(connection.socket, SHUT_RD);
            connection.deadline = SteadyClock::time_point::max();
        }
    }
}

void BoundedServer::Serve(Connection& connection) {
    BoundedStream stream(connection.socket, connection.peer, m_tls.get());
    bool isLast = false;
    do {
        connection.deadline = stream.BeginRequest();
    } while (process_request(stream, false, isLast, nullptr) && !isLast && stream.is_readable() && is_running());
    connection.hasEnded = true;
    // The descriptor stays open until the next arrival or the server's end, so this shutdown is
    // what tells the client that the connection is over.
    shutdown(connection.socket, SHUT_RDWR);
}

BoundedServer::Connection::~Connection() {
    // Shutting the reading side wakes a thread that waits for input. Closing comes after the join,
    // or the number could be reused for another socket while the thread still works with it.
    shutdown(socket, SHUT_RD);
    if (thread.joinable())
        thread.join();
    close(socket);
}

} // namespace server
