#include "server/host/internal/bounded_server.h"

#include <algorithm>
#include <chrono>

namespace server {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr size_t k_maxHeaderBytes = 8 * 1024;
constexpr std::chrono::seconds k_maxSilence{5};
constexpr std::chrono::seconds k_maxRequestTime{20};

/// One connection, plain or encrypted, that gives each request only so many bytes and so much time.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(socket_t socket, std::string peer, SSL_CTX* tls) : m_socket(socket), m_peer(std::move(peer)) {
        if (tls)
            BIO_push(m_chain.get(), BIO_new_ssl(tls, /*client=*/0));
        BIO_push(m_chain.get(), BIO_new_socket(socket, BIO_NOCLOSE));
    }

    void BeginRequest() {
        m_bytesLeft = k_maxHeaderBytes + protocol::k_maxHttpRequestBytes;
        m_deadline = SteadyClock::now() + k_maxRequestTime;
    }

    bool is_readable() const override { return m_bytesLeft > 0 && SteadyClock::now() < m_deadline; }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, size_t size) override {
        const int count =
            is_readable() ? BIO_read(m_chain.get(), bytes, static_cast<int>(std::min(size, m_bytesLeft))) : -1;
        m_bytesLeft = count > 0 ? m_bytesLeft - static_cast<size_t>(count) : 0;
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
    size_t m_bytesLeft = 0;
    SteadyClock::time_point m_deadline;
};

/// Runs the library's tasks on the accepting thread, so that a connection is admitted before it costs a thread.
class ImmediateQueue final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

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

bool BoundedServer::process_and_close_socket(socket_t socket) {
    m_connections.remove_if([](const Connection& connection) { return connection.hasEnded.load(); });
    const std::string peer = PeerOf(socket);
    if (std::ssize(m_connections) >= m_options.maxConnections ||
        std::ranges::count(m_connections, peer, &Connection::peer) >= m_options.maxConnectionsPerAddress) {
        close(socket);
        return false;
    }
    Connection& connection = m_connections.emplace_back(socket, peer);
    connection.thread = std::thread(&BoundedServer::Serve, this, std::ref(connection));
    return true;
}

void BoundedServer::Serve(Connection& connection) {
    BoundedStream stream(connection.socket, connection.peer, m_tls.get());
    bool isLast = false;
    do {
        stream.BeginRequest();
    } while (process_request(stream, false, isLast, nullptr) && !isLast && stream.is_readable() && is_running());
    connection.hasEnded = true;
    shutdown(connection.socket, SHUT_RDWR);
}

BoundedServer::Connection::~Connection() {
    shutdown(socket, SHUT_RD);
    if (thread.joinable())
        thread.join();
    close(socket);
}

} // namespace server
